# The two commands: `make run` and `make test`. Each first installs what is
# missing. The build trees are the presets of CMakePresets.json: build/,
# build-asan/ and build-bench/. Extra configure flags: make CMAKE_FLAGS=...
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps-run deps-test build run test test-asan lint bench install package clean

all: build

# What building and running need; testing, benchmarks and packaging need more.
deps-run:
	@scripts/install-deps run
deps-test:
	@scripts/install-deps test

# Configured every time, so that changed flags reach the tree.
build: deps-run
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS)

run: build
	build/nolira

# The same suite once more with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's index checks.
define sanitized_tests
	cmake --preset sanitizers $(CMAKE_FLAGS)
	cmake --build --preset sanitizers -j $(JOBS)
	ctest --preset sanitizers -j $(JOBS)
endef

# lint brings the install step and the build.
test: lint
	ctest --preset default -j $(JOBS)
	$(sanitized_tests)

test-asan: deps-test
	$(sanitized_tests)

# clang-tidy over the project's own sources, with the checks of .clang-tidy.
lint: deps-test build
	run-clang-tidy -quiet -p build -j $(JOBS) \
	    '^$(CURDIR)/(app|logic|ui|tests|bench)/.*\.cpp$$' >build/lint.log 2>&1 || \
	    { grep -E 'warning:|error:' -A3 build/lint.log; exit 1; }
	@echo "lint: clean"

bench: deps-test
	cmake --preset benchmarks $(CMAKE_FLAGS)
	cmake --build --preset benchmarks -j $(JOBS)
	build-bench/bench/nolira_bench

# Honours PREFIX and DESTDIR: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

# A Debian package in build/: apt install ./build/nolira_*.deb
package: deps-test build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-bench
