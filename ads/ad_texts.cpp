/*
 * Forwards overlay text keys to the localisation manager, checking first that one exists.
 */
#include "ads/ad_texts.h"

#include "shell/localization_manager.h"

namespace ads {

std::string LocalizeText(std::string_view key) {
    if (!shell::Localizationmanager::ins) return std::string(key);
    return shell::Localizationmanager::LocalizeText(key);
}

}  // namespace ads
