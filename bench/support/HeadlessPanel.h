#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/ProgramFolder.h"
#include "platform/driver/DriverExtension.h"
#include "platform/forms/TApplication.h"
#include "platform/hid/Bus.h"
#include "platform/ui/headless/Driver.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"
#include "support/TempFolder.h"

// The panel as the benchmarks time it: headless on the virtual clock, on the
// emulated headset, with the shipped program folder linked into a fresh one
// and per-user folders of its own. Open() builds and shows the main form.
// On the kernel's bus the headset is whatever hidraw offers (another process
// presents it through uhid), and the driver extension is the kernel's.
struct HeadlessPanel {
    enum class Devices { simulated, kernel };

    explicit HeadlessPanel(Devices devices = Devices::simulated) {
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        namespace fs = std::filesystem;
        const fs::path shipped = core::executableFolder();
        for (const char* entry : {"Language", "Skin", "forms", "SonvairApp.png", "AudioConfig.cfg", "bee.wav",
                                  "bee.bmp", "libDLLQ9_Sonvair16xx_x32.so"}) {
            if (fs::exists(shipped / entry)) {
                fs::create_symlink(shipped / entry, fs::path(folder.path()) / entry);
            }
        }
        if (devices == Devices::kernel) {
            hid::installBus(nullptr);
            driver::installDirectory(nullptr);
        } else {
            headset->plugInto(machine);
        }
    }
    ~HeadlessPanel() {
        form.reset();
        driver.runUntilIdle();
    }

    TAudioMainForm& Open() {
        form = forms::Application->CreateForm<TAudioMainForm>(
            folder.path(), std::vector<std::string>{"sonvair-app", "-servicestart"});
        form->Show();
        driver.activate(*form);
        driver.runUntilIdle();
        return *form;
    }

    TempFolder runtime, config, folder;
    ui::headless::Driver driver;
    sim::Machine machine;
    std::shared_ptr<sim::EmulatedHeadset> headset = std::make_shared<sim::EmulatedHeadset>();
    std::unique_ptr<TAudioMainForm> form;
};
