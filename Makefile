# The two commands: `make run` and `make test`. Each first installs what is
# missing. The build trees are the presets of CMakePresets.json: build/ (GCC),
# build-clang/ (Clang, sanitizers and clang-tidy) and build-bench/. Extra
# configure flags: make CMAKE_FLAGS=...
JOBS ?= $(shell nproc)
# The build trees' own makes say which folder they enter; that is noise here.
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
INSTALL_STRIP ?= --strip

.PHONY: all help deps-run deps-check deps-test build check run test test-asan lint bench install \
	package autopkgtest reproducible clean

all: build

help:
	@echo 'make check      the quick loop: build what changed and run the GCC build'"'"'s'
	@echo '                tests that need no more than an X server of their own: not'
	@echo '                the Debian package'"'"'s, nor those under a compositor, a window'
	@echo '                manager or the screen reader'
	@echo 'make run        build the game and start it'
	@echo 'make, make build  build the game alone (build/nolira)'
	@echo 'make test       build and run every test headless: first built by GCC,'
	@echo '                then by Clang with sanitizers and clang-tidy, each pass to'
	@echo '                its end, and a verdict of both last; the Debian package is'
	@echo '                built again only when what it is built from changed'
	@echo 'make test-asan  only the second pass (Clang, sanitizers, clang-tidy)'
	@echo 'make lint       the second pass built, without its tests: clang-tidy over'
	@echo '                every source, checking again only what changed'
	@echo 'make bench      build and run the benchmarks (Release), then time the'
	@echo '                game'"'"'s start-up against a bare window'"'"'s (STARTUP_RUNS=15)'
	@echo 'make install    install, stripped, under PREFIX (/usr/local), honouring DESTDIR'
	@echo 'make package    the Debian package, built by dpkg-buildpackage, in build/'
	@echo 'make autopkgtest  the package'"'"'s own tests, run by autopkgtest in a throwaway'
	@echo '                root of this machine'"'"'s release'
	@echo 'make reproducible  two package builds from two clones: must be identical'
	@echo 'make clean      remove every build tree'
	@echo 'Each first installs the Debian packages it needs that are missing, as the'
	@echo 'build profiles of debian/control name them.'
	@echo 'Options: JOBS=$(JOBS) (parallel jobs), CMAKE_FLAGS=-D... (configure flags),'
	@echo '         INSTALL_STRIP= (make install keeps the debug symbols)'

# What building and running need; the quick loop more; the rest of the tests,
# the benchmarks and packaging all of it. debian/control names each set, by
# its build profiles.
deps-run:
	@scripts/install-deps run
deps-check:
	@scripts/install-deps check
deps-test:
	@scripts/install-deps test

# Configured every time, so that changed flags reach the tree.
configure-default = cmake --preset default $(CMAKE_FLAGS)

build: deps-run
	$(configure-default)
	cmake --build --preset default -j $(JOBS) --target nolira

# Said before anything is installed or built: the game needs a graphical
# session (or a Qt platform named by hand) to open its window.
run:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	    echo "make run: there is no graphical session here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game could not open its window. Nothing was installed or built. Run it in a desktop session, or 'make build' to build it alone." >&2; \
	    exit 1; \
	fi
	@$(MAKE) build
	build/nolira

# The quick loop: what changed built again, and every test of the GCC build
# but those of the Debian package and those under a compositor, a window
# manager or the screen reader, which make test runs too (the labels the
# check preset leaves out); it installs only what it runs.
check: deps-check
	$(configure-default)
	cmake --build --preset default -j $(JOBS)
	ctest --preset check -j $(JOBS)

# The second pass: every source of the tests and the benchmarks built by
# Clang with AddressSanitizer, UndefinedBehaviorSanitizer and the standard
# library's index checks, each going through clang-tidy as it compiles, so
# that what did not change is not checked again.
define clang_build
	cmake --preset clang $(CMAKE_FLAGS)
	cmake --build --preset clang -j $(JOBS)
endef

lint: deps-test
	$(clang_build)

# Both passes run to their end whatever the first came to, and the last
# line is the verdict of each (scripts/test-passes). The long steps among the
# suites say what they do as they start, and ctest says which suites still
# run where it is silent for 10 s.
test-passes = JOBS=$(JOBS) CMAKE_FLAGS='$(CMAKE_FLAGS)' scripts/test-passes
test-asan: deps-test
	@$(test-passes) clang

test: deps-test
	@$(test-passes) gcc clang

# Then the game's start-up against the bare window's, launch after launch
# in turn, on an X server of its own.
STARTUP_RUNS ?= 15
bench: deps-test
	cmake --preset benchmarks $(CMAKE_FLAGS)
	cmake --build --preset benchmarks -j $(JOBS)
	build-bench/bench/nolira_bench
	@echo "make bench: the game's start-up against a bare window's, $(STARTUP_RUNS) launches of each in turn on an X server of its own (about $$(($(STARTUP_RUNS) * 2)) s)"
	scripts/heartbeat "the start-up timer" tests/harness/under-x build-bench/bench/startup_timer \
	    --runs $(STARTUP_RUNS) bare_window=build-bench/bench/bare_window nolira=build-bench/nolira

# Honours PREFIX and DESTDIR: make install PREFIX=/usr DESTDIR=/tmp/stage
# The binary is stripped of its debug symbols as it is installed, as the
# Debian package's is; INSTALL_STRIP= keeps them.
install: build
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX) $(INSTALL_STRIP)

# A Debian package in build/: apt install ./build/nolira_*.deb
# dpkg-buildpackage builds it from a copy of the tracked files in
# build/dpkg/, which also keeps its .changes, .buildinfo, debug package and log.
# It needs the package's own build dependencies alone, as make run does.
package: deps-run
	JOBS=$(JOBS) scripts/build-deb . build

# The package's own tests (debian/tests) as Debian's CI runs them: autopkgtest
# installs the package into a throwaway root of this machine's release,
# never onto this machine. make test runs them too.
autopkgtest: deps-test
	JOBS=$(JOBS) scripts/build-deb --with-source . build
	tests/packaging/check-autopkgtest build build/autopkgtest

# Two package builds from two clones of HEAD, one after the other, in folders
# of different depths, time zones, locales, umasks and host names: the
# packages must be the same to the byte.
reproducible: deps-test
	JOBS=$(JOBS) tests/packaging/check-reproducible . build/reproducible

clean:
	rm -rf build build-clang build-bench
