#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/pointer.h"
#include "engine/render/clip_area.h"

namespace korvane {

class GameObject;
class JsonReader;

// A scrolling list on its viewport object: rows copied from a row template into the
// content child, stacked from the top (or the left), cut to the viewport and moved by
// dragging. Rows are kept when the count drops and shown again when it grows.
class ScrollList : public ComponentOf<ScrollList>, public PointerHandler, public ClipArea {
public:
    using Fill = std::function<void(GameObject& row, int index)>;

    std::string contentPath = "Content";  // below this object
    std::string rowPath = "Content/Row";  // the row template below this object, kept hidden
    bool vertical = true;
    float spacing = 0.0f;  // between rows
    float padding = 0.0f;  // before the first row and after the last
    float dragThreshold = 12.0f;  // canvas units a finger moves before the list scrolls

    // A row template from elsewhere (Templates::Get); it must outlive the list's use of it.
    void SetRowTemplate(const GameObject& row);
    // Shows count rows, filling each; rows from earlier calls are reused.
    void SetCount(int count, const Fill& fill);
    int Count() const { return count_; }
    GameObject* Row(int index) const;
    // Rows made so far, shown or not.
    int PoolSize() const { return static_cast<int>(rows_.size()); }

    // How far the content has moved, 0 at the start, MaxScroll() at the end.
    float Scroll() const { return scroll_; }
    float MaxScroll() const;
    void SetScroll(float scroll);
    void ScrollBy(float amount) { SetScroll(scroll_ + amount); }
    // Scrolls so the row comes first in the viewport (as far as the list goes).
    void ScrollToRow(int index);

    void OnPointerDrag(const PointerEvent& event) override;
    bool ClipRect(RectF& canvasRect) const override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    GameObject* Content() const;
    const GameObject* Template() const;
    float RowLength() const;
    float ContentLength() const;
    float ViewportLength() const;
    void Place(GameObject& row, int index);
    void PlaceContent();

    mutable ObjectRef template_;  // found on first use
    std::vector<ObjectRef> rows_;
    int count_ = 0;
    float scroll_ = 0.0f;
    mutable float rowLength_ = 0.0f;
};

}  // namespace korvane
