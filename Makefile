# Thin front door; the build itself is CMake + Ninja.
ASAN_BUILD    := build/asan
TSAN_BUILD    := build/tsan
RELEASE_BUILD := build/release
INSTALL_BUILD := build/install
PREFIX        ?= /usr/local
DESTDIR       ?=
JOBS          ?= $(shell nproc)

export ASAN_OPTIONS  ?= detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS  ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

# The suites whose threads meet: the keyboard link, the configurator's scripted runs, the main
# window with its link, the keyboard hook's X11 source, the runner, the panel's lighting threads,
# the audio layer's sound-server thread (alone and under the Mic page), the panel's headset buttons (scan and replay threads,
# in-process and scripted), the device listeners, the single-instance listener and the hot-plug
# soak's watchdog beside both programs' loops.
TSAN_SUITES   := keyboard_link_tests keyboard_app_tests keyboard_mainwindow_tests platform_hook_tests
TSAN_SUITES   += platform_scenario_tests platform_forms_tests platform_ui_tests
TSAN_SUITES   += audio_lighting_tests audio_lighting_thread_tests audio_lighting_page_tests
TSAN_SUITES   += platform_audio_tests audio_mic_server_tests
TSAN_SUITES   += audio_buttons_tests
TSAN_SUITES   += platform_hid_tests audio_startup_tests
TSAN_SUITES   += hotplug_soak platform_core_tests
# queldactl beside the configurator: commands from the lock's thread run on the window thread.
TSAN_SUITES   += keyboard_cli_tests
# sonvairctl's commands reach the panel's window thread from its single-instance listener.
TSAN_SUITES   += audio_ctl_tests
# The suites that talk to a sound server; make test-pipewire runs them on PipeWire.
SOUND_SUITES  := platform_audio_tests platform_forms_qt_tests audio_mic_server_tests
empty         :=
space         := $(empty) $(empty)
# Reports from inside uninstrumented libraries (Qt, libpulse) are suppressed, each one named in scripts/tsan.supp.
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp

.PHONY: deps test build-test soak test-pipewire tsan release demo install package test-package fuzz clean

deps:
	@bash scripts/deps.sh

build-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELDA_SANITIZE=ON -DQUELDA_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# Fails too when a test leaves a session bus or a display server running.
test: build-test
	@bash scripts/no-leftovers.sh ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The sound-server suites again, each test on a private PipeWire (pipewire, wireplumber, pipewire-pulse).
test-pipewire: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELDA_SANITIZE=ON -DQUELDA_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(SOUND_SUITES)
	@QUELDA_SOUND_SERVER=pipewire bash scripts/no-leftovers.sh ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) \
		-L "^($(subst $(space),|,$(SOUND_SUITES)))$$"

# The long hot-plug soak of both programs (make test runs a short one), then
# KERNEL_SOAK_CYCLES replugs of each on kernel devices in the throwaway machine.
SOAK_CYCLES ?= 1000
KERNEL_SOAK_CYCLES ?= 50
SOAK_ASAN := detect_leaks=1:abort_on_error=1:quarantine_size_mb=8
soak: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELDA_SANITIZE=ON -DQUELDA_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target hotplug_soak quelda-keyboard sonvair-app uhid-host audiosdk
	@ASAN_OPTIONS=$(SOAK_ASAN) $(ASAN_BUILD)/bin/hotplug_soak --cycles $(SOAK_CYCLES)
	@ASAN_OPTIONS=$(SOAK_ASAN) bash tests/kernel/KernelHotPlugSoak.sh $(ASAN_BUILD) . $(KERNEL_SOAK_CYCLES)

tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELDA_SANITIZE=thread -DQUELDA_WERROR=ON \
		-DQUELDA_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target quelda-keyboard $(TSAN_SUITES)
	@bash scripts/no-leftovers.sh ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L "^($(subst $(space),|,$(TSAN_SUITES)))$$"

release: deps
	@cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

demo: release
	@bash scripts/demo.sh $(RELEASE_BUILD)

# A release build of the programs alone, installed under PREFIX (staged under DESTDIR when set).
install: deps
	@cmake -S . -B $(INSTALL_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
		-DQUELDA_TESTS=OFF -DQUELDA_BENCH=OFF >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD)

# The Debian package of both programs (build/package/quelda-sonvair_*.deb), checked by lintian.
package: deps
	@deb=$$(JOBS=$(JOBS) bash scripts/package.sh) && lintian --fail-on error --tag-display-limit 0 "$$deb" && echo "$$deb"

# The package installed, upgraded, run, removed and purged in a clean Debian 12 root (as root).
test-package: package
	@JOBS=$(JOBS) bash tests/packaging/PackageTest.sh

fuzz: deps
	@bash scripts/fuzz.sh

clean:
	rm -rf build
