/*
 * A repeating timer advances one shared index, cpCounter, and redraws the picture and label from
 * it; a tap reads the same index, so it acts on the entry last selected.
 */
#include "shell/cross_promotion.h"

#include "engine/net/open_url.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/localization_manager.h"
#include "shell/ui_manager.h"

namespace shell {

using engine::Log;

void CpAdsController::Start() {
    InvokeRepeating("ChangeIcon", Startseconds, kRepeatSeconds, [this] { ChangeIcon(); });
}

void CpAdsController::ChangeIcon() {
    if (iconsImag.empty()) return;
    // The index moves before anything is drawn: with three icons the first change goes from 0 to
    // 1, and this method reaches entry 0 only after 2 wraps round.
    cpCounter = (cpCounter + 1) % static_cast<int>(iconsImag.size());
    engine::Transform* t = transform();
    if (t->childCount() > 0)
        if (auto* image = t->GetChild(0)->gameObject()->GetComponent<engine::Image>())
            image->sprite = iconsImag[static_cast<size_t>(cpCounter)];
    if (t->childCount() > 1 && cpCounter < static_cast<int>(name.size()))
        if (auto* text = t->GetChild(1)->gameObject()->GetComponent<engine::Text>())
            text->text = Localizationmanager::LocalizeTextPlain(name[static_cast<size_t>(cpCounter)]);
}

void CpAdsController::OnCpAdClicked() {
    // A negative index would turn into a huge unsigned value here and fail the bounds test below.
    const auto i = static_cast<size_t>(cpCounter);
    if (i >= name.size() || i >= iconUrl.size()) {
        Log::Warning("[CpAdsController] entry " + std::to_string(cpCounter) +
                     " has no name or link; the tap is ignored");
        return;
    }
    UIManager::LogEvent(name[i] + "_Clicked");
    engine::OpenURL(iconUrl[i]);
}

}  // namespace shell
