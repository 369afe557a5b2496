#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/SurroundGeometry.h"
#include "audio/settings/AudioState.h"

namespace forms {
class TCheckBox;
class TControl;
class TForm;
class TImage;
class TMediaPlayer;
class TTimer;
}  // namespace forms

// The tags of the Virtual7.1 page's controls; the speakers are 39 (L) to 46 (RB).
enum SurroundTag : int {
    TagSpeakerL = 39,
    TagSpeakerRB = 46,
    Tag7ch1EN = 47,
    TagSurroundReset = 48,
    TagClockwise = 49,
    TagCounterclockwise = 50,
    TagNarrow = 52,
    TagEnlarge = 53,
};

// What the page needs to know of the panel's settings.
struct SurroundSettings {
    int m_iMutuallyExclusive = 0;
    float m_fScalar = 2.0f;
    int m_iDefaultIni = 0;            // non-zero: the default layout comes from the default profile
    std::string m_strDefaultProfile;  // its path
    int m_iOldVersion = 0;
    std::string m_strProgramFolder;   // "bee.wav" and "bee.bmp" lie there
    std::string m_strConfigPath;      // its Version/Bee key is read whenever the page is drawn
};

// The Virtual7.1 page: eight speaker icons dragged inside the circle, their
// rotation state and the block that carries it to the SDK, "7ch1-EN", the
// four motions on the 20 ms Timer, RESET to the default layout, and the
// "Bee" test that sends a sound circling around the listener.
class SurroundPage {
public:
    SurroundPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                 SurroundSettings settings);

    // The circle as the skin gives it.
    std::function<surround::Circle()> circle = [] { return surround::Circle{}; };
    // The window shows the state again (pictures and captions, then Redraw()).
    std::function<void()> lookChanged;
    // Virtual 7.1 was switched on while the two effects exclude each other.
    std::function<void()> exclude3D;

    // The icons' mouse events, the check box and the three timers.
    void WireControls();
    // OnImageMouseDown's part: "7ch1-EN" and the motions. False for other tags.
    bool ImageMouseDown(int tag);

    void ENClick();
    void MotionClick(int tag);
    void ResetClick();
    void LoadDefaultLayout();
    // 3D was switched on while the two effects exclude each other.
    void SwitchOffFor3D();

    // The rotation state from the icons' places.
    void ComputeGeometry();
    // On/off, then the block (device active only). False when the headset
    // refused the on/off and kept its own.
    bool Send();
    // The headset's surround off before the profile is applied (creation).
    void SendOff();
    // After an activation: on/off, block and scalar, each once more when it
    // fails; the motion chosen before goes on.
    void SendOnActivation();
    // The headset went away: the motion rests (and shows off) until the next activation.
    void DeviceRemoved();
    void SendScalar();

    void SpeakerDown(std::size_t speaker, int x, int y);
    void SpeakerMove(std::size_t speaker, int x, int y);
    void SpeakerUp();
    // A speaker dropped at `place` (its icon's left and top), as a drag would
    // leave it; false when a drag could not put it there (nothing changes).
    bool PlaceSpeaker(std::size_t speaker, SpeakerPosition place);
    void TimerTick();

    void BeeChanged(bool checked);
    void BeeTick();
    void BeePlayTick();

    // A profile's positions and switch were read.
    void ProfileRead();
    // A new skin: the icons keep their angles, distances scaled by the ratio of the radii.
    void SkinChanged(int previousRadius);
    // Closing the panel: the test sound stopped, surround off, the default layout sent.
    void Close();

    // The icons at their places (the skin puts them at its own), the check box and the bee.
    void Redraw(int page);

    surround::Motion Motion() const { return m_motion; }
    bool BeeRunning() const { return m_bBee; }
    const surround::Rotations& Rotations() const { return m_rotations; }
    // Where the icons stand: on the bee while the test runs, else the layout.
    const surround::Positions& Shown() const { return m_shown; }
    surround::Block CurrentBlock() const;

private:
    struct Drag {
        std::size_t m_speaker = 0;
        int m_iPressX = 0;  // the pointer at the press, form client coordinates
        int m_iPressY = 0;
        SpeakerPosition m_start;
    };

    std::optional<surround::Positions> DefaultProfileLayout() const;
    bool AcceptsDrop(std::size_t speaker, SpeakerPosition place) const;
    void PlaceIcons();
    void PlaceIcon(std::size_t speaker, SpeakerPosition place);
    void PositionsFromRotations();
    void RunTimer();
    void StopBee();
    void RunBeeTimer();
    void ShowLook();
    bool BeeOffered() const;
    void DressCheckBox();

    forms::TForm& m_form;
    AudioState& m_state;
    HeadsetState& m_device;
    AudioSdk& m_sdk;
    SurroundSettings m_settings;
    std::array<forms::TImage*, kSpeakers> m_icons{};
    forms::TTimer* m_pTimer = nullptr;
    forms::TTimer* m_pBeeTimer = nullptr;
    forms::TTimer* m_pBeePlayTimer = nullptr;
    forms::TImage* m_pBee = nullptr;
    forms::TCheckBox* m_pBeeCheckBox = nullptr;
    forms::TMediaPlayer* m_pPlayer = nullptr;

    surround::Rotations m_rotations{};
    surround::Motion m_motion = surround::Motion::none;
    std::optional<Drag> m_drag;
    // While the test sound runs the icons ride with the bee; the profile's
    // places and the rotation state wait here.
    bool m_bBee = false;
    surround::Rotation m_bee;
    surround::Rotations m_savedRotations{};
    surround::Positions m_shown{};  // where the icons stand
    int m_iPage = 1;
};
