/*
 * Loads a skin's description and puts it on the main form. Each found image control gets the
 * picture its record names, the lighting swatches get their shapes, and the window gets a region
 * outline or the background picture's size. LoadSkin comes first: it reads the records that the
 * other methods look up, notes the stamps of the two description files, and hands the picture
 * folders to the cache. ApplySkinImages checks its pictures and the outline before changing
 * anything, and on failure keeps the file's path for RaiseFailure. The swatches are read from the
 * files again only when their stamps differ from those of the load.
 */
#include "audio/mainform/PanelSkin.h"

#include <set>
#include <vector>

#include "audio/mainform/SkinImageTargets.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/ConfigValues.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/RegionFile.h"
#include "audio/settings/ResolutionFolder.h"
#include "audio/settings/SkinKeys.h"
#include "platform/core/Environment.h"
#include "platform/core/Path.h"
#include "platform/forms/EFOpenError.h"
#include "platform/forms/TShape.h"
#include "platform/ui/PictureCaches.h"

namespace {

constexpr const char* kSettingFile = "SkinSetting.ini";

// Indexed like the settings' swatch records, so entry i is the shape that swatch i places.
const char* const kSwatchNames[kLightingSwatches] = {"Color01Shape", "Color02Shape",     "Color03Shape",
                                                     "Color04Shape", "Color05Shape",     "Color06Shape",
                                                     "Color07Shape", "ColorSingleShape", "ColorBreatheShape"};

// One control with its chosen record, gathered in a first pass so that no control changes before
// every picture has been found.
struct Placement {
    forms::TImage* control;
    const ImageSetting* record;
    std::optional<forms::TImage::FileStamp> stamp;  // of its picture file, when it has one
};

}  // namespace

void ApplyImage(const ImageSetting& record, forms::TImage& control, const std::string& skinFolder,
                std::optional<forms::TImage::FileStamp> stamp) {
    if (!record.HasPicture()) {
        control.Hide();
        return;
    }
    control.Show();
    control.LoadPicture(core::joinPath(skinFolder, record.m_strFileName), stamp);
    // Turned off before the bounds are set, so the picture's own size does not replace the size
    // chosen below.
    control.SetAutoSize(false);
    // A size given on only one side keeps the control's current size on the other: width 120 with
    // no height gives 120 by the control's present height.
    int width = record.m_bWidth ? record.m_iWidth : control.Width();
    int height = record.m_bHeight ? record.m_iHeight : control.Height();
    if (!record.m_bWidth && !record.m_bHeight) {
        width = control.PictureSize().width;
        height = control.PictureSize().height;
    }
    control.SetBounds(record.m_bLeft ? record.m_iLeft : control.Left(),
                      record.m_bTop ? record.m_iTop : control.Top(), width, height);
}

void PanelSkin::LoadSkin(const SkinPlace& place, const std::string& skin, int oldVersion) {
    m_strSkinFolder = SkinFolderPath(place.m_strProgramFolder, place.m_strSkinFolderName,
                                     place.m_strResolutionFolder, skin);
    m_strLightingPath = core::joinPath(
        SkinFolderPath(place.m_strProgramFolder, place.m_strSkinFolderName, "", skin), kSettingFile);
    // Stamped before the reading: a file written meanwhile looks changed afterwards.
    m_loadedStamps.reset();
    const LoadedStamps stamps = currentStamps();
    m_settings.Load(settingPath(), m_strLightingPath, oldVersion);
    m_loadedStamps = stamps;
    cachePictureFolders();
    if (m_settings.m_bLEDColoursReset) {
        paintDefaultColours();
    }
}

SkinApplyResult PanelSkin::ApplySkinImages(const PanelLookState& state, const std::string& configPath) {
    std::vector<Placement> placements;
    for (const SkinImageTarget& target : SkinImageTargets()) {
        auto* control = m_form.Find<forms::TImage>(std::string(target.m_strControl));
        if (control == nullptr) {
            continue;
        }
        const ImageSetting& record = m_settings.Image(target.m_strSection, SkinImageKey(target, state));
        std::optional<forms::TImage::FileStamp> stamp;
        if (record.HasPicture()) {
            // The look that finds every file there is the picture's stamp too.
            stamp = forms::TImage::stampOf(picturePath(record));
            if (!stamp) {
                m_strFailedFile = picturePath(record);
                // Returns before the outline is read or any control is touched.
                return SkinApplyResult::missingFile;
            }
        }
        placements.push_back({control, &record, stamp});
    }
    // The outline is read before any picture changes, so a bad one leaves the look as it was.
    std::string regionCut;
    ReadIniString(configPath, "Skin", "RegionCut", regionCut);
    std::optional<RegionFileData> region;
    // Any value that reads as a non-zero integer turns the outline on. The region file is taken
    // from the skin folder that includes the resolution folder.
    if (LenientInteger(regionCut) != 0) {
        const std::string path = core::joinPath(m_strSkinFolder, "MainForm_Frame.rgn");
        region = ReadRegionFile(path);
        if (!region) {
            m_strFailedFile = path;
            return SkinApplyResult::badRegion;
        }
    }
    // Reached only when every picture had a stamp and any needed outline was read.
    for (const Placement& placement : placements) {
        ApplyImage(*placement.record, *placement.control, m_strSkinFolder, placement.stamp);
    }
    placeSwatches();
    showSeparators();
    if (region) {
        applyRegion(*region);
    } else if (auto* background = m_form.Find<forms::TImage>("MainFormImage")) {
        m_form.SetClientSize(background->PictureSize().width, background->PictureSize().height);
    }
    return SkinApplyResult::ok;
}

SkinApplyResult PanelSkin::ApplyWindowRegion(const std::string& path) {
    std::optional<RegionFileData> region = ReadRegionFile(path);
    if (!region) {
        m_strFailedFile = path;
        return SkinApplyResult::badRegion;
    }
    applyRegion(*region);
    return SkinApplyResult::ok;
}

void PanelSkin::applyRegion(const RegionFileData& region) {
    // Width and height come from the outline bounds' right and bottom, while the window keeps its
    // left and top.
    m_form.SetBounds(m_form.Left(), m_form.Top(), region.m_bounds.right, region.m_bounds.bottom);
    ui::Region outline;
    for (const ui::Rect& rect : region.m_rects) {
        outline.unite(rect);
    }
    m_form.SetWindowRgn(outline);
    if (auto* background = m_form.Find<forms::TImage>("MainFormImage")) {
        m_form.SetClientSize(background->PictureSize().width, background->PictureSize().height);
    }
}

void PanelSkin::RaiseFailureFor(SkinApplyResult result, const std::string& failedFile) {
    // A region file that exists but yields no outline gets its own message. A missing picture or a
    // missing region file gets the plain open error.
    if (result == SkinApplyResult::badRegion && core::fileExists(failedFile)) {
        throw forms::EFOpenError(failedFile, "It holds no window outline");
    }
    throw forms::EFOpenError(failedFile);
}

void PanelSkin::ShowPage(int page, const PanelLookState& state) {
    for (const SkinImageTarget& target : SkinImageTargets()) {
        if (auto* control = m_form.Find<forms::TImage>(std::string(target.m_strControl))) {
            const ImageSetting& record = m_settings.Image(target.m_strSection, SkinImageKey(target, state));
            control->SetVisible(record.HasPicture() &&
                                (record.m_iPage == PageAlways || record.m_iPage == page));
        }
    }
}

// The tab strip's separators: the first three by BevelLine, the last three by
// BevelLine2, of which BevelLine3 may keep the last two hidden.
void PanelSkin::showSeparators() {
    auto show = [&](const char* name, bool visible) {
        if (auto* bevel = m_form.Find<forms::TControl>(name)) {
            bevel->SetVisible(visible);
        }
    };
    for (const char* name : {"Bevel2", "Bevel3", "Bevel4"}) {
        show(name, m_settings.m_iBevelLine != 0);
    }
    const bool later = m_settings.m_iBevelLine2 != 0;
    // BevelLine2 of 1 with BevelLine3 of 0 shows only Bevel5. Any other non-zero BevelLine2, or 1
    // with a non-zero BevelLine3, shows Bevel5 to Bevel7.
    const bool lastTwo = later && (m_settings.m_iBevelLine2 != 1 || m_settings.m_iBevelLine3 != 0);
    show("Bevel5", later);
    show("Bevel6", lastTwo);
    show("Bevel7", lastTwo);
}

void PanelSkin::ApplyAboutLogo(forms::TForm& about) const {
    if (auto* logo = about.Find<forms::TImage>("LOGOQ9Image")) {
        ApplyImage(m_settings.Image("About", "LogoImage"), *logo, m_strSkinFolder);
    }
}

std::string PanelSkin::settingPath() const {
    return core::joinPath(m_strSkinFolder, kSettingFile);
}

PanelSkin::LoadedStamps PanelSkin::currentStamps() const {
    return {core::fileStamp(settingPath()), core::fileStamp(m_strLightingPath)};
}

// Read again as when loading, each only when a value is given. Files that have
// not changed since the load give what the load read: every page's look is
// applied anew, and the two files would be parsed each time.
void PanelSkin::placeSwatches() {
    // Before any load has finished, m_loadedStamps is empty and never equal, so the files are
    // read.
    const auto swatches = m_loadedStamps == currentStamps()
                              ? m_settings.m_swatches
                              : ReadSwatchShapes(settingPath(), m_strLightingPath);
    for (std::size_t i = 0; i < kLightingSwatches; ++i) {
        auto* shape = m_form.Find<forms::TShape>(kSwatchNames[i]);
        // A swatch that the description gives no shape for leaves its control as it is.
        if (shape == nullptr || !swatches[i]) {
            continue;
        }
        const SwatchShape& swatch = *swatches[i];
        shape->SetBounds(swatch.m_iLeft, swatch.m_iTop, swatch.m_iWidth, swatch.m_iHeight);
        // An outline number outside the shape types keeps the control's current shape, though its
        // bounds still change.
        if (swatch.m_iOutline >= 0 && swatch.m_iOutline <= static_cast<int>(forms::TShapeType::stCircle)) {
            shape->SetShape(static_cast<forms::TShapeType>(swatch.m_iOutline));
        }
    }
}

// Runs only when the load flagged the LED colours as reset, and then paints just these two shapes
// with the skin keys' defaults.
void PanelSkin::paintDefaultColours() {
    if (auto* single = m_form.Find<forms::TShape>("ColorSingleShape")) {
        single->SetBrushColor(static_cast<forms::TColor>(kSkinLEDSingleColour));
    }
    if (auto* breathe = m_form.Find<forms::TShape>("ColorBreatheShape")) {
        breathe->SetBrushColor(static_cast<forms::TColor>(kSkinLEDBreatheColour));
    }
}

// The skin's pictures are drawn from their decoded copies in a cache file
// from now on: one per folder they lie in (a skin may keep them in a subfolder).
void PanelSkin::cachePictureFolders() const {
    std::set<std::string> folders;
    // The set keeps one entry per folder, so two pictures in the same subfolder give a single
    // cache call.
    for (const ImageSetting& record : m_settings.Images()) {
        if (record.HasPicture()) {
            folders.insert(core::parentFolder(picturePath(record)));
        }
    }
    const std::string userCache = core::joinPath(core::userCacheFolder(), kPanelUserFolder);
    for (const std::string& folder : folders) {
        ui::cachePicturesOf(folder, userCache);
    }
}

std::string PanelSkin::picturePath(const ImageSetting& record) const {
    // Pictures are looked up under the skin folder that includes the resolution folder, unlike the
    // lighting description.
    return core::joinPath(m_strSkinFolder, record.m_strFileName);
}
