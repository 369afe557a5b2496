/*
 * Holds the chosen language and skin for the main form and builds the tray's language and skin
 * menus from the folders found on disk. Folder paths are built from the settings' program folder
 * and folder names plus the resolution folder, so ChooseResolutionFolder must run before the menus
 * are built or anything is loaded. A menu click reloads the language table or the skin and applies
 * the captions again. It then calls the skin and redraw callbacks when they are set and saves the
 * choices. A skin that fails to load or apply is rolled back before the error goes on.
 */
#include "audio/mainform/PanelPresentation.h"

#include "audio/settings/EConvertError.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/ResolutionFolder.h"
#include "audio/settings/SkinLighting.h"
#include "audio/settings/SkinList.h"
#include "audio/settings/UserChoices.h"
#include "platform/core/Path.h"
#include "platform/forms/TListBox.h"

namespace {

// Clears every item's check so that only the clicked item ends up checked.
void uncheckAll(forms::TMenuItem& menu) {
    for (int i = 0; i < menu.Count(); ++i) {
        menu.Items(i).SetChecked(false);
    }
}

// A folder name as a menu caption: "&" would mark an accelerator, so it is doubled.
std::string menuCaption(const std::string& folder) {
    // Example: "Rock&Roll" becomes "Rock&&Roll", which the menu shows as Rock&Roll. Clicks map the
    // caption back through SkinNameFromCaption.
    std::string caption;
    for (char c : folder) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

}  // namespace

// The resolution folder starts empty until ChooseResolutionFolder fills it in. m_language and
// m_skin keep the form, so the form must outlive this object.
PanelPresentation::PanelPresentation(forms::TForm& form, PresentationSettings settings, std::string language,
                                     std::string skin)
    : m_form(form),
      m_settings(std::move(settings)),
      m_place{m_settings.m_strProgramFolder, m_settings.m_strSkinFolderName, ""},
      m_strLanguage(std::move(language)),
      m_strSkin(std::move(skin)),
      m_language(form),
      m_skin(form) {}

std::string PanelPresentation::ProgramConfigPath() const {
    // The leading :: calls the free function of the same name, not this member. The same applies
    // to ChooseResolutionFolder below.
    return ::ProgramConfigPath(m_settings.m_strProgramFolder);
}

void PanelPresentation::ChooseResolutionFolder(long long screenWidth, long long screenHeight) {
    m_place.m_strResolutionFolder = ::ChooseResolutionFolder(
        screenWidth, screenHeight, m_settings.m_strProgramFolder, m_settings.m_strSkinFolderName, m_strSkin);
}

std::string PanelPresentation::languagesFolder() const {
    return core::joinPath(core::joinPath(m_settings.m_strProgramFolder, m_settings.m_strLanguageFolderName),
                          m_place.m_strResolutionFolder);
}

int PanelPresentation::BuildLanguageMenu() {
    auto* menu = m_form.Find<forms::TMenuItem>("LanguageMenu");
    auto* map = m_form.Find<forms::TListBox>("ListBoxLanguageMap");
    // Stored even when there is no menu, because LanguageMenuClick maps captions back to languages
    // through this list.
    m_languages = ListLanguages(languagesFolder(), ProgramConfigPath());
    if (menu == nullptr) {
        // Without a menu, the count of languages found is returned; otherwise the count of menu
        // items is returned.
        return static_cast<int>(m_languages.size());
    }
    menu->Clear();
    if (map != nullptr) {
        // ListBoxLanguageMap keeps the folder names in the same order as the menu items.
        map->Clear();
    }
    for (const LanguageEntry& language : m_languages) {
        if (map != nullptr) {
            map->AddItem(language.m_strFolder);
        }
        forms::TMenuItem& item = menu->Add();
        item.SetCaption(language.m_strCaption);
        // Captures the item by reference, so the handler is bound to this particular item of this
        // build of the menu.
        item.OnClick = [this, &item](forms::TObject*) { LanguageMenuClick(item); };
    }
    // A negative index means the current language is not among those found, and no item is
    // checked.
    int checked = CheckedLanguage(m_languages, m_strLanguage);
    if (checked >= 0) {
        menu->Items(checked).SetChecked(true);
    }
    return menu->Count();
}

int PanelPresentation::BuildSkinMenu() {
    auto* menu = m_form.Find<forms::TMenuItem>("SkinMenu");
    std::vector<std::string> skins = ListSkins(SkinFolderPath(
        m_settings.m_strProgramFolder, m_settings.m_strSkinFolderName, m_place.m_strResolutionFolder, ""));
    if (menu == nullptr) {
        return static_cast<int>(skins.size());
    }
    menu->Clear();
    for (const std::string& skin : skins) {
        forms::TMenuItem& item = menu->Add();
        item.SetCaption(menuCaption(skin));
        item.OnClick = [this, &item](forms::TObject*) { SkinMenuClick(item); };
    }
    // A negative index means the current skin is not among those listed, and no item is checked.
    int checked = CheckedSkin(skins, m_strSkin);
    if (checked >= 0) {
        menu->Items(checked).SetChecked(true);
    }
    return menu->Count();
}

void PanelPresentation::LoadLanguage() {
    m_language.LoadLanguage(
        LanguageTablePath(m_settings.m_strProgramFolder, m_settings.m_strLanguageFolderName,
                          m_place.m_strResolutionFolder, m_strLanguage),
        m_settings.m_iOldVersion);
}

void PanelPresentation::LoadSkin() {
    m_skin.LoadSkin(m_place, m_strSkin, m_settings.m_iOldVersion);
    // When audioState is null, the skin's lighting is not stored.
    if (audioState != nullptr) {
        StoreSkinLighting(m_skin.Settings(), *audioState);
    }
}

void PanelPresentation::LanguageMenuClick(forms::TMenuItem& item) {
    if (forms::TMenuItem* menu = item.Parent()) {
        uncheckAll(*menu);
    }
    item.SetChecked(true);
    // Items shown alike lead to the first of them.
    m_strLanguage = LanguageForCaption(m_languages, item.Caption());
    // The table is reloaded and the captions applied before the redraw, so the redraw sees the new
    // texts.
    LoadLanguage();
    m_language.ApplyCaptions(currentState());
    if (onRedrawPage) {
        onRedrawPage();
    }
    saveChoices();
}

void PanelPresentation::SkinMenuClick(forms::TMenuItem& item) {
    forms::TMenuItem* menu = item.Parent();
    // Kept so that a failing skin can be undone by reloading the previous one.
    const std::string previous = m_strSkin;
    m_strSkin = SkinNameFromCaption(item.Caption());
    auto restore = [&] {
        m_strSkin = previous;
        LoadSkin();
    };
    try {
        LoadSkin();
    } catch (const EConvertError&) {
        restore();
        throw;  // the application shows it; the look stays
    }
    // Images are applied only after the skin's settings loaded. The failed file name is taken
    // before restore reloads the old skin, and RaiseFailureFor then reports it.
    if (const SkinApplyResult result = m_skin.ApplySkinImages(currentState(), ProgramConfigPath());
        result != SkinApplyResult::ok) {
        const std::string failed = m_skin.FailedFile();
        restore();
        m_skin.RaiseFailureFor(result, failed);
    }
    // Checks change only after the new skin is in place, so a failed click leaves the old item
    // checked.
    if (menu != nullptr) {
        uncheckAll(*menu);
    }
    item.SetChecked(true);
    m_language.ApplyCaptions(currentState());
    if (onSkinChanged) {
        onSkinChanged(m_skin.Settings());
    }
    if (onRedrawPage) {
        onRedrawPage();
    }
    // Saved last, so choices are written only for a skin that both loaded and applied.
    saveChoices();
}

void PanelPresentation::saveChoices() const {
    // Both choices are written on every save, under the install folder name.
    SaveUserChoices(m_settings.m_strInstallFolderName, m_strLanguage, m_strSkin);
}
