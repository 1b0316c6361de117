# The two commands: `make run` and `make test`. Each first installs what is
# missing. The build trees are the presets of CMakePresets.json: build/ (GCC),
# build-clang/ (Clang, sanitizers and clang-tidy) and build-bench/. Extra
# configure flags: make CMAKE_FLAGS=...
JOBS ?= $(shell nproc)
# The build trees' own makes say which folder they enter; that is noise here.
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all help deps-run deps-test build run test test-asan lint bench install package reproducible clean

all: build

help:
	@echo 'make run        build the game and start it'
	@echo 'make            build the game alone (build/nolira)'
	@echo 'make test       build and run every test headless: first built by GCC,'
	@echo '                then by Clang with sanitizers and clang-tidy'
	@echo 'make test-asan  only the second pass (Clang, sanitizers, clang-tidy)'
	@echo 'make lint       the second pass built, without its tests: clang-tidy over'
	@echo '                every source, checking again only what changed'
	@echo 'make bench      build and run the benchmarks (Release)'
	@echo 'make install    install under PREFIX (/usr/local), honouring DESTDIR'
	@echo 'make package    the Debian package, built by dpkg-buildpackage, in build/'
	@echo 'make reproducible  two package builds from two clones: must be identical'
	@echo 'make clean      remove every build tree'
	@echo 'Each first installs the Debian packages it needs that are missing.'
	@echo 'Options: JOBS=$(JOBS) (parallel jobs), CMAKE_FLAGS=-D... (configure flags)'

# What building and running need; testing, benchmarks and packaging need more.
deps-run:
	@scripts/install-deps run
deps-test:
	@scripts/install-deps test

# Configured every time, so that changed flags reach the tree.
configure-default = cmake --preset default $(CMAKE_FLAGS)

build: deps-run
	$(configure-default)
	cmake --build --preset default -j $(JOBS) --target nolira

run: build
	build/nolira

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

test-asan: deps-test
	$(clang_build)
	ctest --preset clang -j $(JOBS)

test: deps-test
	$(configure-default)
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	$(clang_build)
	ctest --preset clang -j $(JOBS)

bench: deps-test
	cmake --preset benchmarks $(CMAKE_FLAGS)
	cmake --build --preset benchmarks -j $(JOBS)
	build-bench/bench/nolira_bench

# Honours PREFIX and DESTDIR: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

# A Debian package in build/: apt install ./build/nolira_*.deb
# dpkg-buildpackage builds it from a copy of the tracked files in
# build/dpkg/, which also keeps its .changes, .buildinfo, debug package and log.
package: deps-test
	JOBS=$(JOBS) scripts/build-deb . build

# Two package builds from two clones of HEAD, one after the other, in folders
# of different depths, time zones, locales, umasks and host names: the
# packages must be the same to the byte.
reproducible: deps-test
	JOBS=$(JOBS) tests/packaging/check-reproducible . build/reproducible

clean:
	rm -rf build build-clang build-bench
