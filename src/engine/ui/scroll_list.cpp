/*
 * Keeps a pool of row copies and lays them out at a fixed step inside a content object, which is
 * shifted as a whole to scroll. SetCount grows the pool, places and fills the shown rows, then
 * sizes the content. Dragging, SetScroll and ScrollToRow all end in PlaceContent, which is where
 * the scroll offset is brought into range. Row positions do not depend on the offset, so scrolling
 * never touches the rows.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void ScrollList::Awake() {
    // Looks the template up early for its side effect: the row found in the list is hidden before
    // SetCount is ever called.
    Template();
    PlaceContent();
}

GameObject* ScrollList::Content() const { return Object().Find(contentPath); }

const GameObject* ScrollList::Template() const {
    // A template given through SetRowTemplate sits in the same reference, so it wins over rowPath
    // for as long as it resolves.
    if (GameObject* known = template_.Get()) return known;
    GameObject* row = Object().Find(rowPath);
    if (!row) return nullptr;
    row->SetActive(false);
    template_ = row->Ref();
    return row;
}

void ScrollList::SetRowTemplate(const GameObject& row) {
    template_ = row.Ref();
    // The cached length belonged to the former template. Rows already in the pool stay copies of
    // that one.
    rowLength_ = 0.0f;
}

float ScrollList::RowLength() const {
    // Only a positive length counts as cached; a zero is worked out again on the next call.
    if (rowLength_ > 0.0f) return rowLength_;
    const GameObject* row = Template();
    const RectTransform* layout = row ? row->GetComponent<RectTransform>() : nullptr;
    if (!layout) return 0.0f;
    // A row's length along the list is its own, whatever its template sits in.
    const int axis = vertical ? 1 : 0;
    const float low = axis ? layout->anchorMin.y : layout->anchorMin.x;
    const float high = axis ? layout->anchorMax.y : layout->anchorMax.x;
    // With equal anchors sizeDelta is the whole length, so no parent has to be measured.
    rowLength_ = low == high ? (axis ? layout->sizeDelta.y : layout->sizeDelta.x)
                             : (axis ? layout->Size().y : layout->Size().x);
    return rowLength_;
}

float ScrollList::ContentLength() const {
    if (count_ == 0) return 0.0f;
    // Three rows of 80 with spacing 10 and padding 20 take 40 + 240 + 20 = 300. A viewport of 200
    // then leaves a MaxScroll of 100.
    return 2.0f * padding + static_cast<float>(count_) * RowLength() + static_cast<float>(count_ - 1) * spacing;
}

float ScrollList::ViewportLength() const {
    const RectF rect = RectTransform::PlacementOf(Object()).rect;
    return vertical ? rect.h : rect.w;
}

float ScrollList::MaxScroll() const {
    return std::max(0.0f, ContentLength() - ViewportLength());
}

GameObject* ScrollList::Row(int index) const {
    // Pooled rows past the current count are hidden, so they are not handed out.
    if (index < 0 || index >= count_ || index >= PoolSize()) return nullptr;
    return rows_[static_cast<std::size_t>(index)].Get();
}

void ScrollList::SetCount(int count, const Fill& fill) {
    count = std::max(0, count);
    GameObject* content = Content();
    const GameObject* row = Template();
    if (!content || !row) {
        Log::Error(std::string(LogMarker::Dev) + " list " + Object().Path() + " has no \"" + contentPath +
                   "\" or no row template \"" + rowPath + "\"");
        return;
    }
    // Dropping dead rows first lets the loop below replace them, and lets the later loop use each
    // reference without a null test.
    std::erase_if(rows_, [](const ObjectRef& ref) { return !ref.Get() || ref.Get()->IsDestroyed(); });
    while (static_cast<int>(rows_.size()) < count) {
        GameObject& copy = row->Instantiate(content);
        rows_.push_back(copy.Ref());
    }
    // Set before the rows and content are placed, because ContentLength and MaxScroll work from
    // it.
    count_ = count;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        GameObject* shown = rows_[static_cast<std::size_t>(i)].Get();
        if (i >= count) {
            shown->SetActive(false);
            continue;
        }
        shown->SetActive(true);
        // Placed before filling, so the callback sees the row active and in position. Every shown
        // row is filled again on each call, not just new ones.
        Place(*shown, i);
        if (fill) fill(*shown, i);
    }
    PlaceContent();
}

void ScrollList::Place(GameObject& row, int index) {
    auto* layout = row.GetComponent<RectTransform>();
    if (!layout) layout = &row.AddComponent<RectTransform>();
    // With the same numbers, row 2 starts at 20 + 2 * 90 = 200 and ends at 280, leaving the
    // closing padding of 20.
    const float offset = padding + static_cast<float>(index) * (RowLength() + spacing);
    // Only the fields along the list are set; across it the row keeps its template's anchors,
    // pivot and size. The offset is negated because y points up.
    if (vertical) {
        layout->anchorMin.y = layout->anchorMax.y = 1.0f;
        layout->pivot.y = 1.0f;
        layout->anchoredPosition.y = -offset;
    } else {
        layout->anchorMin.x = layout->anchorMax.x = 0.0f;
        layout->pivot.x = 0.0f;
        layout->anchoredPosition.x = offset;
    }
}

void ScrollList::PlaceContent() {
    // Clamped here rather than in SetScroll, so a list that has lost rows is also pulled back to
    // its new end.
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    GameObject* content = Content();
    if (!content) return;
    auto* layout = content->GetComponent<RectTransform>();
    if (!layout) layout = &content->AddComponent<RectTransform>();
    if (vertical) {
        layout->anchorMin = {0.0f, 1.0f};
        layout->anchorMax = {1.0f, 1.0f};
        layout->pivot = {0.5f, 1.0f};
        layout->sizeDelta = {0.0f, ContentLength()};
        layout->anchoredPosition = {0.0f, scroll_};
    } else {
        layout->anchorMin = {0.0f, 0.0f};
        layout->anchorMax = {0.0f, 1.0f};
        layout->pivot = {0.0f, 0.5f};
        layout->sizeDelta = {ContentLength(), 0.0f};
        layout->anchoredPosition = {-scroll_, 0.0f};
    }
}

void ScrollList::SetScroll(float scroll) {
    scroll_ = scroll;
    PlaceContent();
}

void ScrollList::ScrollToRow(int index) {
    // The opening padding is left out of the sum, so that much space stays visible before the row.
    // In the example above row 2 asks for 180 and is held at 100.
    SetScroll(static_cast<float>(std::max(0, index)) * (RowLength() + spacing));
}

void ScrollList::OnPointerDrag(const PointerEvent& event) {
    // Measured from the press point and only along the list, so a sideways move on a vertical list
    // neither scrolls it nor cancels the tap.
    const Vec2 moved = event.position - event.pressPosition;
    if (std::fabs(vertical ? moved.y : moved.x) < dragThreshold) return;
    // Past the threshold the press is a scroll, not a tap on a row.
    GetWorld().Pointer().CancelClick(event.finger);
    const CanvasPlacement placement = RectTransform::PlacementOf(Object());
    // Dividing by the scale makes the content keep up with the finger: at scale 0.5 a move of 10
    // canvas units scrolls by 20. The horizontal case is negated because its content moves left as
    // the scroll grows.
    if (vertical)
        ScrollBy(placement.scale.y != 0.0f ? event.delta.y / placement.scale.y : 0.0f);
    else
        ScrollBy(placement.scale.x != 0.0f ? -event.delta.x / placement.scale.x : 0.0f);
}

bool ScrollList::ClipRect(RectF& canvasRect) const {
    canvasRect = RectTransform::PlacementOf(Object()).CanvasBounds();
    return true;
}

void ScrollList::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "content", contentPath);
    reader.Read(fields, "row", rowPath);
    reader.Read(fields, "vertical", vertical);
    reader.Read(fields, "spacing", spacing);
    reader.Read(fields, "padding", padding);
    reader.Read(fields, "dragThreshold", dragThreshold);
}

}  // namespace korvane
