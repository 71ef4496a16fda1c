#include "economy/tab_row.h"

#include "engine/ui/button.h"

namespace korvane {

void WireTabs(const PartObjects& tabs, Subscriptions& owner, const std::function<void(int)>& onTab) {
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

}  // namespace korvane
