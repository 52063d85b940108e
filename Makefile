# TERRANOX: `make run` starts the game, `make test` runs the whole test suite.
# Both first install the Debian packages that are missing and build what is needed.

# What building and running the game needs, and what the whole test suite needs on top.
RUN_PACKAGES := build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
	libpng-dev libjpeg-dev zlib1g-dev libx11-dev fonts-urw-base35 fonts-liberation
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libbenchmark-dev libxtst-dev xvfb openbox wmctrl \
	xdotool x11-utils x11-xserver-utils imagemagick \
	desktop-file-utils appstream lintian man-db clang clang-format clang-tidy libclang-rt-14-dev \
	strace weston

# What cross-building the Windows program needs, and what playing it under Wine in the tests needs.
WINDOWS_PACKAGES := cmake g++-mingw-w64-x86-64-posix icoutils zip
TEST_PACKAGES += $(WINDOWS_PACKAGES) wine wine64

JOBS ?= $(shell nproc)
WERROR ?= OFF
CMAKE_FLAGS := -DTERRANOX_WERROR=$(WERROR)

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test test-fresh run-deps test-deps install-packages build-release build-test build-asan \
	build-fuzz test-main test-asan test-fuzz test-windows fuzz-stages art deb windows clean

# Where `make run` builds the game; the install test builds one elsewhere the same way.
RELEASE_DIR ?= build/release

run: run-deps build-release
	./$(RELEASE_DIR)/terranox

# The whole suite: every test of the normal build (the long soak aside), the headless suites and a
# short soak under AddressSanitizer and UndefinedBehaviorSanitizer, a one-minute fuzz run, and the
# Windows program played under Wine.
test: test-deps
	@$(MAKE) --no-print-directory test-main test-asan test-fuzz test-windows

# The same suite of the committed HEAD on a pristine Debian 12 root made for the run (as CI runs
# it): nothing installed on this machine can hide a missing install step. Needs root (sudo).
test-fresh:
	tools/fresh_root.sh

SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

test-main: build-test
	cd build/test && ctest --output-on-failure -j$(JOBS) -LE long

test-asan: build-asan
	cd build/asan && $(SANITIZER_ENV) TERRANOX_SOAK_RUNS=40 TERRANOX_WHOLE_GAMES=6 \
		ctest --output-on-failure -j$(JOBS) -L 'headless|soak'

# The fuzz run: whole programs played from the committed corpus on. An input that runs past the
# timeout hangs: with its bound on rounds the longest game the target allows takes seconds.
FUZZ_SECONDS ?= 60
test-fuzz: build-fuzz
	rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
	$(SANITIZER_ENV) build/fuzz/tests/fuzz_events -max_total_time=$(FUZZ_SECONDS) -timeout=120 \
		-print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus

# How many inputs of the committed corpus reach each stage of the program (accounting, winner,
# restart prompt, ...), counted outside the fuzzing itself.
fuzz-stages: build-fuzz
	$(SANITIZER_ENV) TERRANOX_FUZZ_STAGES=1 build/fuzz/tests/fuzz_events -detect_leaks=0 \
		tests/fuzz/corpus/*

# The Windows program played under Wine in the suite's X session, against the Linux program.
test-windows: windows build-test
	tests/wine/run.sh build/windows/terranox.exe build/test/tests/window_probe \
		build/test/tests/layout_numbers build/test/terranox

run-deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(RUN_PACKAGES)"

test-deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(TEST_PACKAGES)"

install-packages:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		$(SUDO) apt-get update -qq && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

# The game alone: no tests, so no test or benchmark library is needed.
build-release:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j$(JOBS) --target terranox

build-test:
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build/test -j$(JOBS)

build-asan:
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTERRANOX_SANITIZE=ON \
		-DTERRANOX_WINDOW_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/asan -j$(JOBS)

build-fuzz:
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DTERRANOX_FUZZ=ON -DTERRANOX_WINDOW_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/fuzz -j$(JOBS) --target fuzz_events

art: run-deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target artgen
	./build/release/tools/artgen/artgen assets

# A Debian package of a Release build of its own, whose game goes to /usr/games; build/release keeps
# bin/ for an install under a prefix.
deb: run-deps
	packaging/build_deb.sh build/deb $(CMAKE_FLAGS)

# The Windows program, cross-built with MinGW-w64: build/windows/terranox.exe and its zip.
windows:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(WINDOWS_PACKAGES)"
	cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build/windows -j$(JOBS)

clean:
	rm -rf build

# The benchmarks' build, also of the X programs that time the Windows program under Wine.
CONFIGURE_BENCH := cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTERRANOX_WINDOW_TESTS=OFF \
	$(CMAKE_FLAGS)

# Benchmarks: a Release build of the game and of the bench programs, run under an X server of
# their own; the table of figures and targets goes to docs/performance.md.
.PHONY: bench
bench: test-deps
	@$(MAKE) --no-print-directory install-packages PACKAGES="jq"
	$(CONFIGURE_BENCH)
	cmake --build build/bench -j$(JOBS) --target bench_programs
	bench/run_bench.sh build/bench docs/performance.md

# Figures of the Windows program under Wine, printed: start-up, idle CPU, ping replies, presents.
.PHONY: bench-windows
bench-windows: test-deps windows
	$(CONFIGURE_BENCH)
	cmake --build build/bench -j$(JOBS) --target x_timing window_probe
	cmake --build build/windows -j$(JOBS) --target win32_present_bench
	bench/wine_bench.sh build/windows build/bench
