// The entry points of the audio SDK stand-in, with the names and argument
// orders the panel binds. Every call works on the active headset, opening its
// HID interface for the call and closing it after.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/DriverExtension.h"
#include "sim/audiosdk/ButtonScanner.h"
#include "sim/audiosdk/HeadsetLink.h"
#include "sim/headset/VendorProtocol.h"

// Exported with C linkage and default visibility so the panel can bind these by their exact names.
#define SDK_API extern "C" __attribute__((visibility("default")))

namespace {

using namespace sdk;
namespace vendor = sim::vendor;
using Bytes = std::vector<std::uint8_t>;

// Process-wide state of the active headset, guarded by `mutex`. `active` is only true after the
// last `DLLQ9_SetActive_Device` succeeded.
struct Session {
    std::mutex mutex;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool active = false;
    // The interface the active headset was last reached at: a call opens that
    // node alone, and searches again only when it no longer opens.
    std::string path;
    // The running button scanner, if any; replaced or dropped by `DLLQ9_ScanButton_ById`.
    std::unique_ptr<ButtonScanner> scanner;
};

Session& session() {
    static Session instance;
    return instance;
}

// Returns nullptr when no headset is active or none opens. It tries the remembered path first;
// when that fails, it forgets it, enumerates by id, and remembers the new path. The session lock
// is held throughout, so this must be called with the exchange lock already taken, never the other
// way round.
std::unique_ptr<HeadsetLink> activeLink() {
    Session& s = session();
    std::lock_guard lock(s.mutex);
    if (!s.active) {
        return nullptr;
    }
    if (!s.path.empty()) {
        if (auto link = HeadsetLink::openAt(s.path, s.vendorId, s.productId)) {
            return link;
        }
        s.path.clear();
    }
    auto link = HeadsetLink::open(s.vendorId, s.productId);
    if (link) {
        s.path = link->path();
    }
    return link;
}

// The headset answers the last request it got on its interface, whichever
// handle asks for the answer; so one request and its answer at a time across
// the process (the panel's lighting thread calls beside its window thread).
// Taken before the session's lock, and never while a button scanner is
// stopped, as its callback may call in.
std::mutex& exchangeMutex() {
    static std::mutex mutex;
    return mutex;
}

template <typename Work>
std::int32_t onHeadset(std::int32_t index, Work work) {
    // Only index 0 exists; any other index is refused before a lock is taken.
    if (index != 0) {
        return BadArgument;
    }
    // The exchange lock is held across opening the link and the whole of `work`, so a request and
    // its answer never interleave with another thread's.
    std::lock_guard exchange(exchangeMutex());
    auto link = activeLink();
    return link ? work(*link) : NoDevice;
}

// Every device-wide call without an index goes through index 0 of `onHeadset`; the answer span
// defaults to empty, which discards any answer data.
std::int32_t call(std::uint8_t what, const Bytes& arguments = {}, std::span<std::uint8_t> answer = {}) {
    return onHeadset(0, [&](HeadsetLink& link) { return link.vendorCall(what, arguments, answer); });
}

// Appends the value little-endian: 0x01020304 becomes 04 03 02 01.
void putLe32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::int32_t copyVersion(std::u16string_view version, char16_t* text, std::int32_t capacity) {
    if (!text || capacity <= static_cast<std::int32_t>(version.size())) {
        return BadArgument;
    }
    std::copy(version.begin(), version.end(), text);
    text[version.size()] = 0;
    return Ok;
}

// The RGB helpers only differ in the call id and argument layout. Each lays out its byte arguments
// in order and then the wait as 4 little-endian bytes; a wait of -1 goes as FF FF FF FF.
std::int32_t rgbMode(std::uint8_t family, std::uint8_t device, std::uint8_t group, std::uint8_t mode,
                     std::uint8_t speed, std::int32_t wait) {
    Bytes args = {family, device, group, mode, speed};
    putLe32(args, static_cast<std::uint32_t>(wait));
    return call(vendor::RgbMode, args);
}

std::int32_t rgbColour(std::uint8_t family, std::uint8_t device, std::uint8_t group, std::uint8_t index,
                       std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t wait) {
    Bytes args = {family, device, group, index, red, green, blue};
    putLe32(args, static_cast<std::uint32_t>(wait));
    return call(vendor::RgbColour, args);
}

std::int32_t rgbSingle(std::uint8_t family, std::uint8_t device, std::uint8_t group, std::uint8_t mode,
                       std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t wait) {
    Bytes args = {family, device, group, mode, red, green, blue};
    putLe32(args, static_cast<std::uint32_t>(wait));
    return call(vendor::RgbSingleColour, args);
}

std::int32_t rgbStep(std::uint8_t family, std::uint8_t device, std::uint8_t steps, std::int32_t wait) {
    Bytes args = {family, device, steps};
    putLe32(args, static_cast<std::uint32_t>(wait));
    return call(vendor::RgbStep, args);
}

std::int32_t rgbBrightness(std::uint8_t family, std::uint8_t device, std::uint8_t led,
                           std::uint8_t brightness, std::int32_t wait) {
    Bytes args = {family, device, led, brightness};
    putLe32(args, static_cast<std::uint32_t>(wait));
    return call(vendor::RgbBrightness, args);
}

// Shared by the "is enabled" reads: the call returns one state byte, and any nonzero value reads
// as 1. `*on` is left unchanged when the call fails.
std::int32_t readOnOff(std::uint8_t what, std::int32_t* on, std::int32_t index) {
    if (!on) {
        return BadArgument;
    }
    std::uint8_t state[1] = {};
    std::int32_t status =
        onHeadset(index, [&](HeadsetLink& link) { return link.vendorCall(what, {}, state); });
    if (status == Ok) {
        *on = state[0] ? 1 : 0;
    }
    return status;
}

}  // namespace

SDK_API std::int32_t DLLQ9_GetAP_VersionW(char16_t* text, std::int32_t capacity) {
    return copyVersion(u"1.0.0.1", text, capacity);
}

SDK_API std::int32_t DLLQ9_GetDLL_VersionW(char16_t* text, std::int32_t capacity) {
    return copyVersion(u"1.0.0.0", text, capacity);
}

#ifndef SDK_WITHOUT_CHECK_DRIVER
// 0 when the active headset's driver publishes its extension.
SDK_API std::int32_t DLLQ9_CheckDriver() {
    // The path is built under the session lock from the active ids, but opened after the lock is
    // released. The format is the one `EmulatedHeadset::driverExtensionPath` publishes under, so
    // both must change together.
    Session& s = session();
    char path[64];
    {
        std::lock_guard lock(s.mutex);
        if (!s.active) {
            return NoDevice;
        }
        std::snprintf(path, sizeof path, "\\\\.\\Class#SonvairExtension&%.4X&%.4X", s.vendorId, s.productId);
    }
    return driver::open(path) ? Ok : NoDevice;
}
#endif

// The headset is taken when its HID interface opens; one with the vendor
// report must also take the attach call. Every other call needs no more.
SDK_API std::int32_t DLLQ9_SetActive_Device(std::uint16_t vendorId, std::uint16_t productId) {
    // The exchange lock is taken before the session lock, as everywhere else.
    std::lock_guard exchange(exchangeMutex());
    auto link = HeadsetLink::open(vendorId, productId);
    // No link gives NoDevice; a headset with the vendor report must also accept Attach; one
    // without it is taken at once.
    std::int32_t status = !link                        ? NoDevice
                          : link->speaksVendorReport() ? link->vendorCall(vendor::Attach, {})
                                                       : Ok;
    Session& s = session();
    std::lock_guard lock(s.mutex);
    // The ids and path are stored even on failure, but the session is only active on Ok. A failed
    // call therefore leaves every later call answering NoDevice.
    s.active = status == Ok;
    s.vendorId = vendorId;
    s.productId = productId;
    s.path = link ? link->path() : std::string();
    return status;
}

SDK_API std::int32_t DLLQ9_AudioCommand(std::uint8_t* packet, std::uint32_t* length) {
    // `packet` is both request and reply buffer, of exactly `kCommandPacketLength` bytes.
    // `*length` is checked but never changed.
    if (!packet || !length || *length != vendor::kCommandPacketLength) {
        return BadArgument;
    }
    Bytes arguments(packet, packet + vendor::kCommandPacketLength);
    std::uint8_t reply[vendor::kCommandPacketLength];
    std::int32_t status = call(vendor::AudioCommand, arguments, reply);
    // On failure the caller's packet is left as it was.
    if (status == Ok) {
        std::memcpy(packet, reply, sizeof reply);
    }
    return status;
}

SDK_API std::int32_t DLLQ9_ConfigEQ_ById(std::int32_t index) {
    return onHeadset(index, [](HeadsetLink& link) { return link.vendorCall(vendor::ConfigEq, {}); });
}

SDK_API std::int32_t DLLQ9_SetEQ_OnOff_ById(std::int32_t on, std::int32_t index) {
    return onHeadset(index, [&](HeadsetLink& link) {
        // Any nonzero `on` is sent as 1.
        return link.vendorCall(vendor::SetEqOnOff, Bytes{static_cast<std::uint8_t>(on != 0)});
    });
}

SDK_API std::int32_t DLLQ9_IsEQ_Enable_ById(std::int32_t* on, std::int32_t index) {
    return readOnOff(vendor::IsEqEnabled, on, index);
}

SDK_API std::int32_t DLLQ9_Config3D_ById(std::int32_t index) {
    return onHeadset(index, [](HeadsetLink& link) { return link.vendorCall(vendor::Config3D, {}); });
}

SDK_API std::int32_t DLLQ9_Set3D_OnOff_ById(std::int32_t on, std::int32_t index) {
    return onHeadset(index, [&](HeadsetLink& link) {
        return link.vendorCall(vendor::Set3DOnOff, Bytes{static_cast<std::uint8_t>(on != 0)});
    });
}

SDK_API std::int32_t DLLQ9_Is3D_Enable_ById(std::int32_t* on, std::int32_t index) {
    return readOnOff(vendor::Is3DEnabled, on, index);
}

SDK_API std::int32_t DLLQ9_SetVirtual7ch1_OnOff(std::int32_t on) {
    return call(vendor::SetSurroundOnOff, Bytes{static_cast<std::uint8_t>(on != 0)});
}

SDK_API std::int32_t DLLQ9_SetVirtual7ch1_Scalar(float scalar) {
    // The float's bit pattern goes out as 4 little-endian bytes: 1.0f is 0x3F800000, sent as 00 00
    // 80 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &scalar, sizeof bits);
    Bytes args;
    putLe32(args, bits);
    return call(vendor::SetSurroundScalar, args);
}

SDK_API std::int32_t DLLQ9_SetVirtual7ch1(const void* block) {
    if (!block) {
        return BadArgument;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The call takes a fixed 68-byte block from `block`.
    return call(vendor::SetSurround, Bytes(bytes, bytes + 68));
}

SDK_API std::int32_t DLLQ9_SetEnc_Parameters(const void* block) {
    if (!block) {
        return BadArgument;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The call takes a fixed 16-byte block from `block`.
    return call(vendor::SetEncParameters, Bytes(bytes, bytes + 16));
}

SDK_API std::int32_t DLLQ9_Read_Register_ById(std::uint16_t reg, std::uint8_t* value, std::int32_t index) {
    if (!value) {
        return BadArgument;
    }
    return onHeadset(index, [&](HeadsetLink& link) { return link.readRegister(reg, *value); });
}

SDK_API std::int32_t DLLQ9_Write_Register_ById(std::uint16_t reg, std::uint8_t value, std::int32_t index) {
    return onHeadset(index, [&](HeadsetLink& link) { return link.writeRegister(reg, value); });
}

SDK_API std::int32_t DLLQ9_Read_I2C_ById(std::uint8_t bus, std::uint8_t offset, std::uint8_t* buffer,
                                         std::int32_t count, std::int32_t timeout, std::int32_t index) {
    (void)timeout;  // the bridge answers at once; a real chip would be polled this long
    // Between 1 and 256 bytes per call; each one costs its own register exchange.
    if (!buffer || count <= 0 || count > 256) {
        return BadArgument;
    }
    return onHeadset(index, [&](HeadsetLink& link) {
        return link.readEeprom(bus, offset, std::span(buffer, static_cast<std::size_t>(count)));
    });
}

// This call uses its own ids rather than the active session's. It starts or stops the headset's
// button scan and, when starting, leaves a scanner running on a second interface handle.
SDK_API std::int32_t DLLQ9_ScanButton_ById(std::uint16_t vendorId, std::uint16_t productId,
                                           ButtonCallback callback, std::int32_t start, std::int32_t index) {
    if (index != 0) {
        return BadArgument;
    }
    Session& s = session();
    std::unique_ptr<ButtonScanner> stopped;
    {
        std::lock_guard lock(s.mutex);
        // The old scanner is taken out under the session lock but destroyed after it and before
        // the exchange lock. Its callback may call entry points, which need both locks.
        stopped = std::move(s.scanner);
    }
    stopped.reset();
    std::unique_lock exchange(exchangeMutex());
    auto link = HeadsetLink::open(vendorId, productId);
    if (!link) {
        return NoDevice;
    }
    std::int32_t status =
        link->vendorCall(vendor::ScanButtons, Bytes{static_cast<std::uint8_t>(start ? 1 : 0)});
    // The exchange lock is released once the scan call has its answer; the reader below is not
    // part of any exchange.
    exchange.unlock();
    if (status != Ok || !start) {
        return status;
    }
    // A second handle is opened so the scanner owns its own interface while other calls keep
    // opening theirs.
    auto reader = HeadsetLink::open(vendorId, productId);
    if (!reader) {
        return NoDevice;
    }
    auto scanner = std::make_unique<ButtonScanner>(reader->release(), vendorId, productId, callback);
    std::lock_guard lock(s.mutex);
    s.scanner = std::move(scanner);
    return Ok;
}

SDK_API std::int32_t DLLQ9_SetGpioMode_ById(const std::uint8_t* modes, std::int32_t count,
                                            std::int32_t index) {
    if (!modes || count < 0 || count > 10) {
        return BadArgument;
    }
    // The arguments are always 11 bytes: the count, then 10 mode slots zero-padded. Count 3 gives
    // [03, m0, m1, m2, 0 × 7].
    Bytes args(1 + 10, 0);
    args[0] = static_cast<std::uint8_t>(count);
    std::copy(modes, modes + count, args.begin() + 1);
    return onHeadset(index, [&](HeadsetLink& link) { return link.vendorCall(vendor::SetGpioModes, args); });
}

SDK_API std::int32_t DLLQ9_SetGpioModeEx_ById(std::int32_t line, std::int32_t mode, std::int32_t index) {
    if (line < 0 || line > 9) {
        return BadArgument;
    }
    return onHeadset(index, [&](HeadsetLink& link) {
        return link.vendorCall(vendor::SetGpioMode,
                               Bytes{static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(mode)});
    });
}

SDK_API std::int32_t DLLQ9_GetGpioEx_ById(std::int32_t line, std::int32_t* value, std::int32_t index) {
    if (!value || line < 0 || line > 9) {
        return BadArgument;
    }
    std::uint8_t level = 0;
    std::int32_t status = onHeadset(
        index, [&](HeadsetLink& link) { return link.readLine(static_cast<std::size_t>(line), level); });
    // `*value` is 0 or 1, and only written on Ok.
    if (status == Ok) {
        *value = level;
    }
    return status;
}

SDK_API std::int32_t DLLQ9_SetRGB_Mode_ById(std::uint8_t device, std::uint8_t group, std::uint8_t mode,
                                            std::uint8_t speed, std::int32_t wait, std::uint8_t) {
    return rgbMode(vendor::Master, device, group, mode, speed, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_Color_ById(std::uint8_t device, std::uint8_t group, std::uint8_t index,
                                             std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                             std::int32_t wait, std::uint8_t) {
    return rgbColour(vendor::Master, device, group, index, red, green, blue, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_SingleColor_ById(std::uint8_t device, std::uint8_t group, std::uint8_t mode,
                                                   std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                                   std::int32_t wait, std::uint8_t) {
    return rgbSingle(vendor::Master, device, group, mode, red, green, blue, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_Step_ById(std::uint8_t device, std::uint8_t steps, std::int32_t wait,
                                            std::uint8_t) {
    return rgbStep(vendor::Master, device, steps, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_Color(std::uint8_t device, std::uint8_t group, std::uint8_t slot,
                                        std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                        std::int32_t wait) {
    return rgbColour(vendor::Master, device, group, slot, red, green, blue, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_SingleColor(std::uint8_t device, std::uint8_t group, std::uint8_t mode,
                                              std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                              std::int32_t wait) {
    return rgbSingle(vendor::Master, device, group, mode, red, green, blue, wait);
}

// `led` fills the group slot of the mode call.
SDK_API std::int32_t DLLQ9_SetRGB_Mode(std::uint8_t device, std::uint8_t led, std::uint8_t mode,
                                       std::uint8_t speed, std::int32_t wait) {
    return rgbMode(vendor::Master, device, led, mode, speed, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_Brightness(std::uint8_t device, std::uint8_t led, std::uint8_t brightness,
                                             std::int32_t wait) {
    return rgbBrightness(vendor::Master, device, led, brightness, wait);
}

SDK_API std::int32_t DLLQ9_SetRGB_Step(std::uint8_t device, std::uint8_t steps, std::int32_t wait) {
    return rgbStep(vendor::Master, device, steps, wait);
}

// The slave-side calls send device 0 under the `Slave` family.
SDK_API std::int32_t DLLQ9_UsbHidSlave_SetRGB_Mode_Ex(std::uint8_t group, std::uint8_t mode,
                                                      std::uint8_t speed, std::int32_t wait) {
    return rgbMode(vendor::Slave, 0, group, mode, speed, wait);
}

SDK_API std::int32_t DLLQ9_UsbHidSlave_SetRGB_Color_Ex(std::uint8_t group, std::uint8_t index,
                                                       std::uint8_t red, std::uint8_t green,
                                                       std::uint8_t blue, std::int32_t wait) {
    return rgbColour(vendor::Slave, 0, group, index, red, green, blue, wait);
}

SDK_API std::int32_t DLLQ9_UsbHidSlave_SetRGB_SingleColor_Ex(std::uint8_t group, std::uint8_t mode,
                                                             std::uint8_t red, std::uint8_t green,
                                                             std::uint8_t blue, std::int32_t wait) {
    return rgbSingle(vendor::Slave, 0, group, mode, red, green, blue, wait);
}

SDK_API std::int32_t DLLQ9_UsbHidSlave_SetRGB_Step_Ex(std::uint8_t steps, std::int32_t wait) {
    return rgbStep(vendor::Slave, 0, steps, wait);
}

SDK_API std::int32_t DLLQ9_UsbHidSlave_SetRGB_Brightness_Ex(std::uint8_t led, std::uint8_t brightness,
                                                            std::int32_t wait) {
    return rgbBrightness(vendor::Slave, 0, led, brightness, wait);
}
