/*
 * Presents one hid::SimulatedDevice to the running kernel through /dev/uhid. create opens
 * /dev/uhid and an eventfd, then announce sends UHID_CREATE2 with the device's ids and descriptor.
 * announce then routes the device's input reports to sendInput, starts the run thread and waits
 * for a hidraw node carrying this object's uniq text. run hands each kernel event to answer, which
 * sends output, get-report and set-report requests to the device and writes the replies back.
 * Teardown goes withdraw, then an eventfd wake-up, then join, then closing both descriptors.
 */
#include "sim/uhid/UhidDevice.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace sim {

namespace {

// Under software emulation the kernel takes its time to bind the driver.
constexpr auto kNodeWait = std::chrono::seconds(10);
// With kNodeWait this allows about a thousand looks for the node.
constexpr auto kNodeRetry = std::chrono::milliseconds(10);
// This is the kernel's BUS_USB value, so the device presents itself as USB.
constexpr std::uint16_t kBusUsb = 0x03;

// The process id plus a process-wide counter keep uniq texts apart within a process and across
// processes, for example "emulated-4242-0", then "emulated-4242-1".
std::string uniqueText() {
    static std::atomic<int> serial{0};
    return "emulated-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

template <std::size_t N>
void copyText(std::uint8_t (&field)[N], const std::string& text) {
    // The field is zeroed first and at most N-1 bytes are copied, so it always ends in NUL. A
    // 70-character name in a 64-byte field keeps 63 characters.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

bool contains(const std::vector<std::uint8_t>& ids, std::uint8_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Looks for a line equal to "HID_UNIQ=<uniq>" in each hidraw entry's device/uevent file. If the
// sysfs directory cannot be opened, `error` is set, the loop does not run and "" is returned.
std::string hidrawNodeWithUniq(const std::string& uniq) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", error)) {
        std::ifstream uevent(entry.path() / "device" / "uevent");
        for (std::string line; std::getline(uevent, line);) {
            if (line == "HID_UNIQ=" + uniq) {
                return "/dev/" + entry.path().filename().string();
            }
        }
    }
    return {};
}

// On a failure after construction, the unique_ptr's destructor withdraws the device and closes
// both descriptors.
std::unique_ptr<UhidDevice> UhidDevice::create(std::shared_ptr<hid::SimulatedDevice> device, std::string& error) {
    int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open /dev/uhid: ") + std::strerror(errno);
        return nullptr;
    }
    int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        ::close(fd);
        error = "no eventfd";
        return nullptr;
    }
    // new is used because the constructor is private and make_unique cannot reach it.
    std::unique_ptr<UhidDevice> uhid(new UhidDevice(std::move(device), fd, stopFd));
    if (!uhid->announce(error)) {
        return nullptr;
    }
    return uhid;
}

// device_ is declared before descriptor_, so it is already set when descriptor_ is parsed from it.
UhidDevice::UhidDevice(std::shared_ptr<hid::SimulatedDevice> device, int fd, int stopFd)
    : device_(std::move(device)),
      descriptor_(hid::parseReportDescriptor(device_->reportDescriptor())),
      fd_(fd),
      stopFd_(stopFd),
      uniq_(uniqueText()) {}

void UhidDevice::withdraw() {
    // Only the first call goes on; later calls, from the run thread or from the destructor, return
    // at once.
    if (withdrawn_.exchange(true)) {
        return;
    }
    // Replacing the input callback with an empty one stops the device from calling sendInput on
    // this object.
    device_->connectInput({});
    uhid_event destroy{};
    destroy.type = UHID_DESTROY;
    send(destroy);
}

UhidDevice::~UhidDevice() {
    withdraw();  // the node goes now, not when the thread has ended
    if (thread_.joinable()) {
        // Writing 1 makes stopFd_ readable, so run's poll returns and the thread ends before join.
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    ::close(stopFd_);
    ::close(fd_);
}

bool UhidDevice::announce(std::string& error) {
    const std::vector<std::uint8_t>& descriptor = device_->reportDescriptor();
    // uhid_event holds a data buffer of several kilobytes, so it is allocated rather than placed
    // on the stack.
    auto create = std::make_unique<uhid_event>();
    std::memset(create.get(), 0, sizeof(uhid_event));
    create->type = UHID_CREATE2;
    uhid_create2_req& request = create->u.create2;
    char name[64];
    std::snprintf(name, sizeof name, "Emulated device %04X:%04X", device_->vendorId(), device_->productId());
    copyText(request.name, name);
    // The interface number rides in the phys text, as a USB device's does.
    copyText(request.phys, "emulated/input" + std::to_string(device_->interfaceNumber()));
    copyText(request.uniq, uniq_);
    // A descriptor longer than HID_MAX_DESCRIPTOR_SIZE is cut to that size.
    request.rd_size = static_cast<std::uint16_t>(std::min<std::size_t>(descriptor.size(), HID_MAX_DESCRIPTOR_SIZE));
    request.bus = kBusUsb;
    request.vendor = device_->vendorId();
    request.product = device_->productId();
    request.version = 0x0100;
    std::copy_n(descriptor.begin(), request.rd_size, request.rd_data);
    if (!send(*create)) {
        error = std::string("the kernel refused the device: ") + std::strerror(errno);
        return false;
    }
    // The callback captures this; withdraw clears it before the object goes away.
    device_->connectInput([this](std::size_t collection, std::vector<std::uint8_t> report) {
        sendInput(collection, report);
    });
    // The thread starts before the wait, so requests the kernel sends while binding the driver are
    // already answered.
    thread_ = std::thread([this] { run(); });
    const auto deadline = std::chrono::steady_clock::now() + kNodeWait;
    while (std::chrono::steady_clock::now() < deadline) {
        devnode_ = hidrawNodeWithUniq(uniq_);
        // A node counts only once this process can open it for both reading and writing.
        if (!devnode_.empty() && ::access(devnode_.c_str(), R_OK | W_OK) == 0) {
            return true;
        }
        std::this_thread::sleep_for(kNodeRetry);
    }
    error = "no hidraw node appeared for the device (are hid-generic and hidraw there?)";
    return false;
}

void UhidDevice::run() {
    auto event = std::make_unique<uhid_event>();
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        // The timeout is infinite: only an event, the eventfd or an error wakes the thread. EINTR
        // is retried, and any other poll error ends the thread.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The stop signal is checked first, so it wins over a pending kernel event.
        if (fds[1].revents) {
            return;
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) {
            return;
        }
        if (fds[0].revents & POLLIN) {
            std::memset(event.get(), 0, sizeof(uhid_event));
            // Each read returns one event. The buffer is zeroed first, so fields past a short read
            // are zero.
            if (::read(fd_, event.get(), sizeof(uhid_event)) > 0) {
                answer(*event);
            }
        }
    }
}

void UhidDevice::answer(const uhid_event& request) {
    switch (request.type) {
        case UHID_OUTPUT: {
            const uhid_output_req& output = request.u.output;
            // The length the kernel gives is capped at UHID_DATA_MAX, the size of the data buffer.
            std::span<const std::uint8_t> data(output.data, std::min<std::size_t>(output.size, UHID_DATA_MAX));
            if (!data.empty()) {
                // An output report has no answer: a refusal cannot reach the writer.
                device_->onWrite(collectionOf(UHID_OUTPUT_REPORT, data[0]), data);
            }
            break;
        }
        case UHID_GET_REPORT:
            answerGetReport(request.u.get_report.id, request.u.get_report.rnum, request.u.get_report.rtype);
            break;
        case UHID_SET_REPORT: {
            const uhid_set_report_req& set = request.u.set_report;
            answerSetReport(set.id, set.rnum, set.rtype,
                            std::span<const std::uint8_t>(set.data, std::min<std::size_t>(set.size, UHID_DATA_MAX)));
            break;
        }
        default:
            break;  // open, close, stop: the device answers whoever asks
    }
}

// The buffer is sized to the collection's report length, with at least 2 bytes, and byte 0 holds
// the report number. An unknown collection, for example, gets [number, 0]. A negative length, or a
// type other than feature or input, is answered with EIO.
void UhidDevice::answerGetReport(std::uint32_t id, std::uint8_t number, std::uint8_t type) {
    const std::size_t collection = collectionOf(type, number);
    std::vector<std::uint8_t> report(std::max<std::size_t>(reportLength(collection, type), 2), 0);
    report[0] = number;
    const int length = type == UHID_FEATURE_REPORT ? device_->onGetFeature(collection, report)
                       : type == UHID_INPUT_REPORT ? device_->onGetInput(collection, report)
                                                   : -1;
    auto reply = std::make_unique<uhid_event>();
    std::memset(reply.get(), 0, sizeof(uhid_event));
    reply->type = UHID_GET_REPORT_REPLY;
    reply->u.get_report_reply.id = id;
    if (length < 0) {
        reply->u.get_report_reply.err = EIO;
    } else {
        // Byte 0 is the report id, as hidraw hands the buffer on.
        const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(length), report.size());
        reply->u.get_report_reply.size = static_cast<std::uint16_t>(size);
        std::copy_n(report.begin(), size, reply->u.get_report_reply.data);
    }
    // The reply carries the kernel's request id, which matches it to the pending GET_REPORT.
    send(*reply);
}

void UhidDevice::answerSetReport(std::uint32_t id, std::uint8_t number, std::uint8_t type,
                                 std::span<const std::uint8_t> data) {
    const std::size_t collection = collectionOf(type, number);
    bool accepted = false;
    // Empty data, or a type other than feature or output, is refused with EIO without reaching the
    // device.
    if (!data.empty()) {
        accepted = type == UHID_FEATURE_REPORT  ? device_->onSetFeature(collection, data)
                   : type == UHID_OUTPUT_REPORT ? device_->onWrite(collection, data)
                                                : false;
    }
    uhid_event reply{};
    reply.type = UHID_SET_REPORT_REPLY;
    reply.u.set_report_reply.id = id;
    reply.u.set_report_reply.err = accepted ? 0 : EIO;
    send(reply);
}

// The collection index is not used. On an unnumbered device, {0x00, a, b} goes to the kernel as
// {a, b}; on a numbered device all three bytes are sent.
void UhidDevice::sendInput(std::size_t, const std::vector<std::uint8_t>& report) {
    // The device hands reports with the id byte first; unnumbered reports
    // travel without it, as on a USB interrupt endpoint.
    const std::size_t skip = descriptor_.numberedReports ? 0 : 1;
    // A report that holds only the skipped id byte, or nothing, is dropped.
    if (report.size() <= skip) {
        return;
    }
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof(uhid_event));
    event->type = UHID_INPUT2;
    const std::size_t size = std::min<std::size_t>(report.size() - skip, UHID_DATA_MAX);
    event->u.input2.size = static_cast<std::uint16_t>(size);
    std::copy_n(report.begin() + static_cast<std::ptrdiff_t>(skip), size, event->u.input2.data);
    send(*event);
}

// Reports of a numbered device belong to the collection that declares their id.
std::size_t UhidDevice::collectionOf(std::uint8_t type, std::uint8_t number) const {
    // An unnumbered device has a single collection for routing, so everything goes to 0.
    if (!descriptor_.numberedReports) {
        return 0;
    }
    // The first collection that lists the id wins, and an id no collection lists falls back to 0.
    // Types other than feature and output use the input ids.
    for (std::size_t i = 0; i < descriptor_.collections.size(); ++i) {
        const hid::TopLevelCollection& collection = descriptor_.collections[i];
        const auto& ids = type == UHID_FEATURE_REPORT  ? collection.featureReportIds
                          : type == UHID_OUTPUT_REPORT ? collection.outputReportIds
                                                       : collection.inputReportIds;
        if (contains(ids, number)) {
            return i;
        }
    }
    return 0;
}

std::size_t UhidDevice::reportLength(std::size_t collection, std::uint8_t type) const {
    // An out-of-range collection has length 0, which answerGetReport raises to 2.
    if (collection >= descriptor_.collections.size()) {
        return 0;
    }
    const hid::TopLevelCollection& found = descriptor_.collections[collection];
    return type == UHID_FEATURE_REPORT  ? found.featureReportLength
           : type == UHID_OUTPUT_REPORT ? found.outputReportLength
                                        : found.inputReportLength;
}

bool UhidDevice::send(const uhid_event& event) {
    // Success means the whole event was written in one write.
    return ::write(fd_, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

}  // namespace sim
