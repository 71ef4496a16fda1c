/*
 * Wires, marks and switches a row of tabs whose position is their id. The functions keep no state
 * of their own: the subscriptions belong to the caller's owner.
 */
#include "economy/tab_row.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace korvane {

void WireTabs(const PartObjects& tabs, Subscriptions& owner, const std::function<void(int)>& onTab) {
    // A missing tab is skipped without shifting the ids after it. Each subscription holds its own
    // copy of onTab, so the caller's may go away.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (GameObject* tab = tabs[i])
            if (auto* button = tab->GetComponent<Button>())
                button->onClick.Subscribe(owner, [onTab, id = static_cast<int>(i)] { onTab(id); });
}

void ShowTabNotices(const PartObjects& tabs, std::initializer_list<bool> lit) {
    std::size_t i = 0;
    for (const bool on : lit) {
        if (GameObject* tab = tabs[i++])
            if (GameObject* noti = tab->Find("noti")) noti->SetActive(on);
    }
}

void ShowTabPage(const PartObjects& pages, const PartObjects& tabs, int id, float inactiveAlpha) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // An id that matches no page, such as -1, hides them all.
        const bool shown = static_cast<int>(i) == id;
        if (GameObject* page = pages[i]) page->SetActive(shown);
        if (GameObject* tab = tabs[i])
            if (auto* image = tab->GetComponent<Image>()) image->color = image->color.WithAlpha(shown ? 1.0f : inactiveAlpha);
    }
}

}  // namespace korvane
