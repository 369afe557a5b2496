/*
 * Drives the Virtual7.1 page through three linked views: the layout in m_state.m_speakerPositions,
 * the polar state in m_rotations, and the icons' current places in m_shown. Drags, resets and
 * profile reads change the layout first; ComputeGeometry then derives the rotations from it. The
 * motion timer and the bee test work the other way round: they change the rotations, and
 * PositionsFromRotations turns them back into places. After each change, Send pushes the switch
 * and then the block to the SDK. The bee test saves the rotations, puts every speaker on a single
 * circling rotation, and restores the saved set when the test ends.
 */
#include "audio/mainform/SurroundPage.h"

#include "audio/device/DeviceRefusals.h"
#include "audio/settings/ConfigValues.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"
#include "audio/settings/SoundProfileReader.h"
#include "platform/core/Path.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TMediaPlayer.h"
#include "platform/forms/TTimer.h"

namespace {

// The names are taken in index order, so name n becomes m_icons[n] and is tied to speaker index n
// everywhere else.
constexpr const char* kIconNames[kSpeakers] = {"VirtualLImage",  "VirtualRImage",  "VirtualCImage",  "VirtualSUBImage",
                                               "VirtualLSImage", "VirtualRSImage", "VirtualLBImage", "VirtualRBImage"};
constexpr int kPictureMargin = 10;  // a dragged icon keeps this far inside the stage picture
constexpr int kCheckBoxGap = 30;    // between RESET and the "Bee" check box, below the buttons' frame
constexpr const char* kBeeSound = "bee.wav";
constexpr const char* kBeePicture = "bee.bmp";

}  // namespace

SurroundPage::SurroundPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                           SurroundSettings settings)
    : m_form(form), m_state(state), m_device(device), m_sdk(sdk), m_settings(std::move(settings)) {
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        // A control the form does not have leaves its pointer null.
        m_icons[n] = form.Find<forms::TImage>(kIconNames[n]);
    }
    m_pTimer = form.Find<forms::TTimer>("Timer");
    m_pBeeTimer = form.Find<forms::TTimer>("BeeTimer");
    m_pBeePlayTimer = form.Find<forms::TTimer>("BeePlayTimer");
    m_pBee = form.Find<forms::TImage>("BeeImage");
    m_pBeeCheckBox = form.Find<forms::TCheckBox>("BeeCheckBox");
    m_pPlayer = form.Find<forms::TMediaPlayer>("MediaPlayer1");
}

void SurroundPage::WireControls() {
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        forms::TImage* icon = m_icons[n];
        if (icon == nullptr) {
            continue;
        }
        // Only the left button starts a drag. Move and up events are wired for every button, but
        // they do nothing without a drag in progress.
        icon->OnMouseDown = [this, n](forms::TObject*, forms::TMouseButton button, forms::TShiftState, int x, int y) {
            if (button == forms::TMouseButton::mbLeft) {
                SpeakerDown(n, x, y);
            }
        };
        icon->OnMouseMove = [this, n](forms::TObject*, forms::TShiftState, int x, int y) { SpeakerMove(n, x, y); };
        icon->OnMouseUp = [this](forms::TObject*, forms::TMouseButton, forms::TShiftState, int, int) { SpeakerUp(); };
    }
    if (m_pBeeCheckBox != nullptr) {
        m_pBeeCheckBox->SetCaption("Bee");
        m_pBeeCheckBox->OnClick = [this](forms::TObject*) { BeeChanged(m_pBeeCheckBox->Checked()); };
    }
    if (m_pTimer != nullptr) {
        m_pTimer->OnTimer = [this](forms::TObject*) { TimerTick(); };
    }
    if (m_pBeeTimer != nullptr) {
        m_pBeeTimer->OnTimer = [this](forms::TObject*) { BeeTick(); };
    }
    if (m_pBeePlayTimer != nullptr) {
        m_pBeePlayTimer->OnTimer = [this](forms::TObject*) { BeePlayTick(); };
    }
}

// True tells the caller the tag was handled here. RESET and the speaker tags are not handled by
// this method.
bool SurroundPage::ImageMouseDown(int tag) {
    switch (tag) {
        case Tag7ch1EN:
            ENClick();
            return true;
        case TagClockwise:
        case TagCounterclockwise:
        case TagNarrow:
        case TagEnlarge:
            MotionClick(tag);
            return true;
        default:
            return false;
    }
}

void SurroundPage::ENClick() {
    m_state.m_i7ch1EN = m_state.m_i7ch1EN != 0 ? 0 : 1;
    // exclude3D runs before Send, so the other effect is told to give way before the surround
    // switch reaches the headset.
    if (m_settings.m_iMutuallyExclusive == 1 && m_state.m_i7ch1EN != 0 && exclude3D) {
        exclude3D();
    }
    if (!Send()) {
        // The button shows what the headset kept, and so does the block,
        // which carries the switch too.
        m_state.m_i7ch1EN = m_state.m_i7ch1EN != 0 ? 0 : 1;
        // The block goes out again with the restored flag; the return value of this second call is
        // only passed on for reporting.
        refusals::LibraryRefused(m_sdk.fnDLLQ9_SetVirtual7ch1(CurrentBlock().data()), "the speakers' places");
    }
    // Turning needs the switch on, since MotionClick refuses it while off. Switching off therefore
    // ends a turn, while Narrow and Enlarge keep running.
    if (m_state.m_i7ch1EN == 0 &&
        (m_motion == surround::Motion::clockwise || m_motion == surround::Motion::counterclockwise)) {
        m_motion = surround::Motion::none;
        RunTimer();
    }
    ShowLook();
}

void SurroundPage::SwitchOffFor3D() {
    m_state.m_i7ch1EN = 0;
    // Unlike Send, this does not look at whether the device is active. It sends the switch, then a
    // block that carries the off flag because m_i7ch1EN is already 0, then the scalar.
    m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(0);
    const surround::Block off = CurrentBlock();
    m_sdk.fnDLLQ9_SetVirtual7ch1(off.data());
    m_sdk.fnDLLQ9_SetVirtual7ch1_Scalar(m_settings.m_fScalar);
    // Hidden until the page is drawn again.
    std::vector<const char*> hidden = {"VirtualEnableImage", "VirtualENLabel"};
    if (m_motion == surround::Motion::clockwise || m_motion == surround::Motion::counterclockwise) {
        m_motion = surround::Motion::none;
        RunTimer();
        hidden.insert(hidden.end(), {"VirtualClockwiseImage", "VirtualClockwiseLabel", "VirtualCounterclockwiseImage",
                                     "VirtualCounterclockwiseLabel"});
    }
    for (const char* name : hidden) {
        if (auto* control = m_form.Find<forms::TControl>(name)) {
            control->Hide();
        }
    }
}

void SurroundPage::MotionClick(int tag) {
    // While the bee flies the rotations belong to it, so no motion may be chosen.
    if (m_bBee) {
        return;
    }
    const bool turning = tag == TagClockwise || tag == TagCounterclockwise;
    if (turning && m_state.m_i7ch1EN == 0) {
        return;
    }
    const surround::Motion wanted = tag == TagClockwise          ? surround::Motion::clockwise
                                    : tag == TagCounterclockwise ? surround::Motion::counterclockwise
                                    : tag == TagNarrow           ? surround::Motion::narrow
                                                                 : surround::Motion::enlarge;
    // Clicking the running motion again stops it; clicking another motion replaces it. For
    // example, with clockwise running, clockwise gives none and Narrow gives narrow.
    m_motion = m_motion == wanted ? surround::Motion::none : wanted;
    RunTimer();
    ShowLook();
}

void SurroundPage::ResetClick() {
    if (!m_bBee) {
        LoadDefaultLayout();
    }
}

void SurroundPage::LoadDefaultLayout() {
    std::optional<surround::Positions> layout;
    if (m_settings.m_iDefaultIni != 0) {
        layout = DefaultProfileLayout();
    }
    // The computed layout is used when m_iDefaultIni is 0 or when the profile does not supply a
    // usable layout.
    m_state.m_speakerPositions = layout ? *layout : surround::ComputedLayout(circle());
    // The order is places, then rotations, then icons, then the headset, and the headset is only
    // reached when a device is active.
    ComputeGeometry();
    PlaceIcons();
    if (m_device.m_bDeviceActive) {
        Send();
    }
}

// The default profile's "L".."RB", each "left,top". One missing or malformed
// key leaves the computed layout for all eight.
std::optional<surround::Positions> SurroundPage::DefaultProfileLayout() const {
    surround::Positions layout{};
    try {
        for (std::size_t n = 0; n < kSpeakers; ++n) {
            std::string value;
            ReadIniString(m_settings.m_strDefaultProfile, kVirtual7ch1Section, kSpeakerKeys[n], value);
            const std::vector<int> items = ProfileIntegerItems(value, kPositionItems);
            layout[n] = {items[0], items[1]};
        }
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    return layout;
}

// An older skin's off place is moved by its pixel here, where the icon's place is kept.
void SurroundPage::ComputeGeometry() {
    const surround::Circle c = circle();
    const bool oldVersion = m_settings.m_iOldVersion != 0;
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        SpeakerPosition& place = m_state.m_speakerPositions[n];
        m_rotations[n] = surround::RotationOf(place, c, oldVersion);
        // RotationOf already works from the nudged place. Storing the nudged place too keeps both
        // views in step, and because the stored place no longer equals kOldVersionNudged, a second
        // call does not nudge it again.
        if (place != SpeakerPosition{c.m_iCentreX, c.m_iCentreY}) {
            place = surround::Nudged(place, oldVersion);
        }
    }
    if (!m_bBee) {
        // During the bee test m_shown follows the bee, so it is left alone here.
        m_shown = m_state.m_speakerPositions;
    }
}

surround::Block SurroundPage::CurrentBlock() const {
    return surround::BuildBlock(m_state.m_i7ch1EN != 0, m_rotations, circle().m_iRadius);
}

bool SurroundPage::Send() {
    if (!m_device.m_bDeviceActive) {
        // Without a headset there is nothing to refuse, so ENClick keeps its toggle.
        return true;
    }
    const bool refused =
        refusals::LibraryRefused(m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(m_state.m_i7ch1EN), "the surround's switch");
    const surround::Block block = CurrentBlock();
    refusals::LibraryRefused(m_sdk.fnDLLQ9_SetVirtual7ch1(block.data()), "the speakers' places");
    // Only a refused switch makes the result false; a refused block is reported but does not
    // change the result.
    return !refused;
}

void SurroundPage::SendOff() {
    m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(0);
    // The block is built with the flag off whatever m_i7ch1EN holds, and m_i7ch1EN itself is left
    // as it is.
    const surround::Block off = surround::BuildBlock(false, m_rotations, circle().m_iRadius);
    m_sdk.fnDLLQ9_SetVirtual7ch1(off.data());
}

void SurroundPage::SendOnActivation() {
    // Each call that returns non-zero is made once more, and the result of that second call is
    // ignored.
    if (m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(m_state.m_i7ch1EN) != 0) {
        m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(m_state.m_i7ch1EN);
    }
    const surround::Block block = CurrentBlock();
    if (m_sdk.fnDLLQ9_SetVirtual7ch1(block.data()) != 0) {
        m_sdk.fnDLLQ9_SetVirtual7ch1(block.data());
    }
    if (m_sdk.fnDLLQ9_SetVirtual7ch1_Scalar(m_settings.m_fScalar) != 0) {
        m_sdk.fnDLLQ9_SetVirtual7ch1_Scalar(m_settings.m_fScalar);
    }
    RunTimer();  // the motion chosen before a removal goes on
    RunBeeTimer();
}

void SurroundPage::SendScalar() {
    m_sdk.fnDLLQ9_SetVirtual7ch1_Scalar(m_settings.m_fScalar);
}

void SurroundPage::SpeakerDown(std::size_t speaker, int x, int y) {
    if (!m_device.m_bDeviceActive || m_bBee || m_icons[speaker] == nullptr) {
        return;
    }
    const forms::TImage& icon = *m_icons[speaker];
    // The press is kept in form coordinates: an icon at (500,200) pressed at (10,5) stores
    // (510,205) and a start of (500,200).
    m_drag = Drag{speaker, icon.Left() + x, icon.Top() + y, {icon.Left(), icon.Top()}};
}

void SurroundPage::SpeakerMove(std::size_t speaker, int x, int y) {
    if (!m_drag || m_drag->m_speaker != speaker || !m_device.m_bDeviceActive) {
        return;
    }
    const forms::TImage& icon = *m_icons[speaker];
    // The new place is the start plus the pointer's travel. With the icon still at (500,200) and
    // the pointer at (13,9), the pointer is at (513,209), so the place is (503,204).
    const SpeakerPosition place{m_drag->m_start.m_iLeft + icon.Left() + x - m_drag->m_iPressX,
                                m_drag->m_start.m_iTop + icon.Top() + y - m_drag->m_iPressY};
    // An unchanged or rejected place sends nothing, so the headset only hears real moves.
    if (place == m_shown[speaker] || !AcceptsDrop(speaker, place)) {
        return;
    }
    if (m_pTimer != nullptr) {
        // The motion timer keeps running between the press and the first accepted move; from here
        // on the icon follows only the pointer.
        m_pTimer->SetEnabled(false);
    }
    m_state.m_speakerPositions[speaker] = place;
    ComputeGeometry();
    PlaceIcons();
    Send();
}

void SurroundPage::SpeakerUp() {
    if (!m_drag) {
        return;
    }
    m_drag.reset();
    // With the drag gone, a chosen motion starts again.
    RunTimer();
}

bool SurroundPage::PlaceSpeaker(std::size_t speaker, SpeakerPosition place) {
    if (!AcceptsDrop(speaker, place)) {
        return false;
    }
    // Unlike a drag, this ends the bee test first and does not need an active device.
    StopBee();
    m_state.m_speakerPositions[speaker] = place;
    ComputeGeometry();
    PlaceIcons();
    Send();
    return true;
}

bool SurroundPage::AcceptsDrop(std::size_t speaker, SpeakerPosition place) const {
    if (!surround::InsideCircle(place, circle())) {
        return false;
    }
    const auto* stage = m_form.Find<forms::TImage>("VirtualPicImage");
    // The stage picture limits a drop only when it exists and is visible. Otherwise the circle
    // alone decides.
    if (stage == nullptr || !stage->Visible()) {
        return true;
    }
    const forms::TImage& icon = *m_icons[speaker];
    // With the stage's left edge at 400, the icon's left edge must be at 410 or more, and its
    // right edge must stay 10 pixels inside the stage's right edge.
    return place.m_iLeft >= stage->Left() + kPictureMargin && place.m_iTop >= stage->Top() + kPictureMargin &&
           place.m_iLeft + icon.Width() <= stage->Left() + stage->Width() - kPictureMargin &&
           place.m_iTop + icon.Height() <= stage->Top() + stage->Height() - kPictureMargin;
}

// The animation timer runs only while a motion is chosen, no speaker is held
// and the headset is there, so an idle panel is not woken 50 times a second.
void SurroundPage::RunTimer() {
    if (m_pTimer != nullptr) {
        m_pTimer->SetEnabled(m_motion != surround::Motion::none && !m_drag && m_device.m_bDeviceActive);
    }
}

void SurroundPage::DeviceRemoved() {
    RunTimer();
    RunBeeTimer();
}

// The bee turns only while there is a headset to hear it; it goes on from
// where it stopped when the headset is back.
void SurroundPage::RunBeeTimer() {
    if (m_pBeeTimer != nullptr) {
        m_pBeeTimer->SetEnabled(m_bBee && m_device.m_bDeviceActive);
    }
}

void SurroundPage::TimerTick() {
    // When Step moves nothing, for example Narrow at its limit, neither the icons nor the headset
    // change.
    if (!m_device.m_bDeviceActive || m_bBee || !surround::Step(m_motion, m_rotations)) {
        return;
    }
    PositionsFromRotations();
    Send();
}

void SurroundPage::PositionsFromRotations() {
    const surround::Circle c = circle();
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        const SpeakerPosition place = surround::PositionOf(m_rotations[n], c);
        if (m_drag && m_drag->m_speaker == n) {
            // A held icon the motion carried on: the drag goes on from its new place.
            m_drag->m_start.m_iLeft += place.m_iLeft - m_shown[n].m_iLeft;
            m_drag->m_start.m_iTop += place.m_iTop - m_shown[n].m_iTop;
        }
        m_shown[n] = place;
    }
    // During the bee test the layout stays as it was before the test, so that the flying positions
    // do not overwrite it.
    if (!m_bBee) {
        m_state.m_speakerPositions = m_shown;
    }
    PlaceIcons();
}

void SurroundPage::PlaceIcons() {
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        PlaceIcon(n, m_shown[n]);
    }
}

void SurroundPage::PlaceIcon(std::size_t speaker, SpeakerPosition place) {
    if (forms::TImage* icon = m_icons[speaker]) {
        // Only the place changes; the icon keeps its size.
        icon->SetBounds(place.m_iLeft, place.m_iTop, icon->Width(), icon->Height());
    }
}

void SurroundPage::BeeChanged(bool checked) {
    // Setting the same state again does nothing, so StopBee is harmless when no test is running.
    if (checked == m_bBee) {
        return;
    }
    const surround::Circle c = circle();
    m_bBee = checked;
    if (checked) {
        m_savedRotations = m_rotations;
        // All eight speakers share one rotation: angle 0, to the right of the centre, at 0.8 of
        // the radius, which is 88 on a radius of 110.
        m_bee = {0.0, 1.6 * c.m_iRadius / 2.0};
        m_rotations.fill(m_bee);
        PositionsFromRotations();
        if (m_pBee != nullptr) {
            // The picture is loaded only the first time.
            if (m_pBee->PictureFile().empty()) {
                m_pBee->SetStretch(true);
                m_pBee->LoadPicture(core::joinPath(m_settings.m_strProgramFolder, kBeePicture));
            }
            const forms::TImage* like = m_icons[SpeakerL];
            const SpeakerPosition at = surround::PositionOf(m_bee, c);
            // The bee takes the L icon's size, or 32 by 32 when that icon is missing.
            m_pBee->SetBounds(at.m_iLeft, at.m_iTop, like != nullptr ? like->Width() : 32,
                              like != nullptr ? like->Height() : 32);
            m_pBee->SetVisible(m_iPage == PageVirtual7ch1);
        }
        if (m_pPlayer != nullptr) {
            m_pPlayer->FileName = core::joinPath(m_settings.m_strProgramFolder, kBeeSound);
            // The sound plays only when the player opened the file.
            if (m_pPlayer->Open()) {
                m_pPlayer->Play();
            }
        }
    } else {
        if (m_pBee != nullptr) {
            m_pBee->Hide();
        }
        // m_bBee is already false here, so PositionsFromRotations rewrites the layout from the
        // restored rotations, truncated to whole pixels.
        m_rotations = m_savedRotations;
        PositionsFromRotations();
        if (m_pPlayer != nullptr) {
            m_pPlayer->Close();
        }
        // The headset follows the layout the window shows again.
        Send();
    }
    for (forms::TTimer* timer : {m_pBeeTimer, m_pBeePlayTimer}) {
        if (timer != nullptr) {
            timer->SetEnabled(checked);
        }
    }
}

void SurroundPage::BeeTick() {
    if (!m_bBee) {
        return;
    }
    // The icons and the bee picture both turn by -kStep on each tick, and every tick sends the
    // block.
    surround::Turn(m_rotations, -surround::kStep);
    m_bee.m_dAngle = surround::NormalAngle(m_bee.m_dAngle - surround::kStep);
    PositionsFromRotations();
    if (m_pBee != nullptr) {
        const SpeakerPosition at = surround::PositionOf(m_bee, circle());
        m_pBee->SetBounds(at.m_iLeft, at.m_iTop, m_pBee->Width(), m_pBee->Height());
    }
    Send();
}

// The sound plays in an endless loop.
void SurroundPage::BeePlayTick() {
    // A file of zero length is never restarted. Otherwise playback starts again once it has
    // reached the end.
    if (m_pPlayer != nullptr && m_pPlayer->Length() > 0 && m_pPlayer->Position() == m_pPlayer->Length()) {
        m_pPlayer->Play();
    }
}

// A profile read while the bee flies ends the test first, so the bee does
// not give back the layout the profile replaced.
void SurroundPage::ProfileRead() {
    // StopBee writes the layout back from the saved rotations, which would wipe out the places the
    // profile just read. Those places are therefore kept aside and put back afterwards.
    const surround::Positions read = m_state.m_speakerPositions;
    StopBee();
    m_state.m_speakerPositions = read;
    ComputeGeometry();
    PlaceIcons();
    Send();
}

void SurroundPage::SkinChanged(int previousRadius) {
    const int radius = circle().m_iRadius;
    if (previousRadius > 0 && radius != previousRadius) {
        // From radius 110 to 132 the ratio is 1.2, so 88 becomes 105.6. An unknown or unchanged
        // previous radius scales nothing.
        const double ratio = static_cast<double>(radius) / previousRadius;
        for (surround::Rotations* rotations : {&m_rotations, &m_savedRotations}) {
            for (surround::Rotation& r : *rotations) {
                r.m_dDistance *= ratio;
            }
        }
        m_bee.m_dDistance *= ratio;
    }
    if (m_bBee) {
        // The remembered layout is placed on the new circle too.
        const surround::Circle c = circle();
        for (std::size_t n = 0; n < kSpeakers; ++n) {
            // During the test PositionsFromRotations leaves the layout untouched, so the layout is
            // placed on the new circle here.
            m_state.m_speakerPositions[n] = surround::PositionOf(m_savedRotations[n], c);
        }
    }
    PositionsFromRotations();
}

void SurroundPage::StopBee() {
    if (m_pBeeCheckBox != nullptr) {
        m_pBeeCheckBox->SetChecked(false);
    }
    // BeeChanged does the work, whether the test was running or not.
    BeeChanged(false);
}

void SurroundPage::Close() {
    // Stopping the test can already send the restored layout. The final LoadDefaultLayout then
    // sends the off switch together with the default block, when a device is active.
    StopBee();
    if (m_pTimer != nullptr) {
        m_pTimer->SetEnabled(false);
    }
    m_motion = surround::Motion::none;
    m_state.m_i7ch1EN = 0;
    m_sdk.fnDLLQ9_SetVirtual7ch1_OnOff(0);
    LoadDefaultLayout();
}

bool SurroundPage::BeeOffered() const {
    std::string value;
    ReadConfigString(m_settings.m_strConfigPath, "Version", "Bee", value);
    // Only a value of exactly 1 offers the test.
    return LenientInteger(value) == 1;
}

void SurroundPage::ShowLook() {
    // The window's own refresh is preferred; without it the remembered page is drawn again.
    if (lookChanged) {
        lookChanged();
    } else {
        Redraw(m_iPage);
    }
}

void SurroundPage::Redraw(int page) {
    // The page is remembered for ShowLook and for the bee picture's visibility in BeeChanged.
    m_iPage = page;
    PlaceIcons();
    const bool shown = page == PageVirtual7ch1;
    if (m_pBee != nullptr) {
        m_pBee->SetVisible(shown && m_bBee);
    }
    if (m_pBeeCheckBox == nullptr) {
        return;
    }
    const bool offered = shown && BeeOffered();
    if (offered) {
        DressCheckBox();
    }
    m_pBeeCheckBox->SetVisible(offered);
}

// The check box has no picture of its own: it sits below RESET in the
// captions' font, on the colour of the page's background under it.
void SurroundPage::DressCheckBox() {
    forms::TCheckBox& box = *m_pBeeCheckBox;
    const auto* reset = m_form.Find<forms::TImage>("VirtualResetImage");
    if (reset == nullptr) {
        return;
    }
    if (const auto* caption = m_form.Find<forms::TControl>("VirtualResetLabel")) {
        box.SetFont(caption->Font());
    }
    // With RESET at top 300 and height 40, the box's top is 370.
    const int top = reset->Top() + reset->Height() + kCheckBoxGap;
    box.SetBounds(reset->Left(), top, reset->Width(), box.Height());
    if (const auto* back = m_form.Find<forms::TImage>("Back_Virtual7p1Image")) {
        // The colour is sampled at the box's top-left corner, in the background picture's own
        // coordinates.
        const ui::Argb under = back->Picture().pixel(box.Left() - back->Left(), top - back->Top());
        // The picture is 0xAARRGGBB, a control's colour 0x00BBGGRR.
        box.SetColor(static_cast<forms::TColor>((under & 0xFF) << 16 | (under & 0xFF00) | (under >> 16 & 0xFF)));
    }
}
