/*
 * Checks a ScrollList that fills itself with copies of a row template and moves them inside a
 * fixed viewport. SetCount makes, reuses or hides pooled rows and passes each row in use to the
 * fill callback; scrolling shifts the rows, limited to the content's length less the viewport's.
 * Touches go through the raycaster and the pointer, so a drag that starts on a row reaches the
 * list above it. The template has to be in place before SetCount.
 */
#include "engine/ui/scroll_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

// A 400x300 viewport centred on the canvas (y 390..690) over rows 100 high, 10 apart.
class ScrollListTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    ScrollListTest() {
        World::BuildScope scope(world);
        viewport = &Panel(canvas, "List", {400, 300});
        list = &viewport->AddComponent<ScrollList>();
        list->spacing = 10;
        list->padding = 5;
        GameObject& rows = Box(*viewport, "Content", {0, 0});
        GameObject& row = Panel(rows, "Row", {400, 100});
        Box(row, "Label", {300, 80}).AddComponent<Text>();
    }

    static void Fill(GameObject& row, int index) {
        row.Find("Label")->GetComponent<Text>()->SetValue("row " + std::to_string(index));
    }
    std::string LabelOf(int index) const {
        return list->Row(index)->Find("Label")->GetComponent<Text>()->Value();
    }
    RectF RowRect(int index) const { return RectTransform::PlacementOf(*list->Row(index)).CanvasBounds(); }

    GameObject* viewport = nullptr;
    ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, RowsAreCopiedFromTheHiddenTemplateAndStackedFromTheTop) {
    // The template is hidden before the first SetCount, so it does not show as a row of its own.
    EXPECT_FALSE(viewport->Find("Content/Row")->ActiveSelf());
    list->SetCount(3, Fill);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->PoolSize(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(list->Row(i), nullptr);
        EXPECT_TRUE(list->Row(i)->ActiveInHierarchy());
        EXPECT_EQ(LabelOf(i), "row " + std::to_string(i));
        const RectF rect = RowRect(i);
        // Row tops start 5 below the viewport's top at 690 and follow every 110, the row's 100
        // plus the spacing: 685, 575, 465.
        EXPECT_FLOAT_EQ(rect.y + rect.h, 690.0f - 5.0f - 110.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(rect.h, 100.0f);
        EXPECT_FLOAT_EQ(rect.x, 760.0f);
    }
    EXPECT_EQ(list->Row(3), nullptr);
    EXPECT_EQ(viewport->Find("Content")->ChildCount(), 4);  // the template and three rows
}

TEST_F(ScrollListTest, RowsAreReusedWhenTheCountChanges) {
    list->SetCount(5, Fill);
    std::vector<GameObject*> first;
    for (int i = 0; i < 5; ++i) first.push_back(list->Row(i));

    list->SetCount(2, Fill);
    EXPECT_EQ(list->Count(), 2);
    // Surplus rows are hidden, not destroyed, and Row gives null for them although the pool still
    // holds them.
    EXPECT_EQ(list->PoolSize(), 5);
    EXPECT_EQ(list->Row(0), first[0]);
    EXPECT_EQ(list->Row(1), first[1]);
    EXPECT_EQ(list->Row(2), nullptr);
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(first[static_cast<std::size_t>(i)]->ActiveSelf());

    std::vector<int> filled;
    list->SetCount(7, [&](GameObject& row, int index) {
        filled.push_back(index);
        Fill(row, index);
    });
    // Five pooled rows are used again and two are made, but all seven are filled, the reused ones
    // included.
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->PoolSize(), 7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->Row(i), first[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(list->Row(4)->ActiveSelf());
    EXPECT_EQ(LabelOf(6), "row 6");

    list->SetCount(0, Fill);
    EXPECT_EQ(list->Count(), 0);
    // Content shorter than the viewport gives 0, not a negative limit.
    EXPECT_EQ(list->MaxScroll(), 0.0f);
}

TEST_F(ScrollListTest, ScrollingIsLimitedToTheContent) {
    list->SetCount(5, Fill);  // 5 + 5 * 100 + 4 * 10 + 5 = 550 long
    EXPECT_FLOAT_EQ(list->MaxScroll(), 250.0f);
    list->SetScroll(100);
    // Scrolling forward moves the rows up: 685 + 100 = 785.
    EXPECT_FLOAT_EQ(RowRect(0).y + RowRect(0).h, 785.0f);
    list->SetScroll(1000);
    EXPECT_FLOAT_EQ(list->Scroll(), 250.0f);
    list->ScrollBy(-1000);
    EXPECT_FLOAT_EQ(list->Scroll(), 0.0f);
    list->ScrollToRow(2);
    // Two rows of 110 are scrolled past; the padding stays visible above row 2.
    EXPECT_FLOAT_EQ(list->Scroll(), 220.0f);
    // Fewer rows pull the content back.
    list->SetCount(3, Fill);
    // The content is now 330 long in a viewport of 300, so the old 220 is cut to 30.
    EXPECT_FLOAT_EQ(list->Scroll(), 30.0f);
}

TEST_F(ScrollListTest, DraggingPastTheThresholdScrollsAndCancelsTheRowsClick) {
    list->SetCount(5, [](GameObject& row, int index) {
        if (index == 0) row.AddComponent<Button>();
        Fill(row, index);
    });
    int clicks = 0;
    Subscriptions subscriptions;
    list->Row(0)->GetComponent<Button>()->onClick.Subscribe(subscriptions, [&clicks] { ++clicks; });

    // A small wobble is still a tap.
    Press({960, 640});
    Move({960, 645});
    Release({960, 645});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->Scroll(), 0.0f);

    Press({960, 640});
    Move({960, 645});
    Move({960, 700});
    // Only the move that passes the threshold counts, 700 - 645 = 55; the 5 before it are not made
    // up.
    EXPECT_FLOAT_EQ(list->Scroll(), 55.0f);
    Move({960, 690});
    EXPECT_FLOAT_EQ(list->Scroll(), 45.0f);
    // Row 0 now spans y 630..730, so the finger lifts over the row it pressed, and only the
    // cancelled click keeps the count at 1.
    Release({960, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, AHorizontalListStacksFromTheLeft) {
    list->vertical = false;
    GameObject& row = *viewport->Find("Content/Row");
    // Set on the template before SetCount, since the rows are copies of it.
    row.GetComponent<RectTransform>()->sizeDelta = {120, 300};
    list->SetCount(4, Fill);
    EXPECT_FLOAT_EQ(RowRect(0).x, 765.0f);
    EXPECT_FLOAT_EQ(RowRect(1).x, 765.0f + 130.0f);
    EXPECT_FLOAT_EQ(list->MaxScroll(), 5 + 4 * 120 + 3 * 10 + 5 - 400.0f);
    list->SetScroll(50);
    EXPECT_FLOAT_EQ(RowRect(0).x, 715.0f);
}

TEST_F(ScrollListTest, ItClipsToItsViewport) {
    RectF clip;
    ASSERT_TRUE(list->ClipRect(clip));
    EXPECT_EQ(clip, (RectF{760, 390, 400, 300}));
}

TEST_F(ScrollListTest, ARowTemplateFromElsewhereWorks) {
    GameObject& other = Box(canvas, "Elsewhere", {400, 50});
    other.SetActive(false);
    list->SetRowTemplate(other);
    // Without a fill callback the copies stay as they are. Rows 50 high follow every 60.
    list->SetCount(2, nullptr);
    EXPECT_EQ(list->Row(1)->Name(), "Elsewhere");
    EXPECT_FLOAT_EQ(RowRect(1).h, 50.0f);
    EXPECT_FLOAT_EQ(RowRect(1).y + RowRect(1).h, 690.0f - 5.0f - 60.0f);
}

}  // namespace
}  // namespace korvane
