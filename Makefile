# The two commands: `make run` and `make test`. Each first installs what is missing.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOLIRA_WERROR=ON
PREFIX ?= /usr/local

.PHONY: all deps-run deps-test build run test test-asan bench install package clean

all: build

# What building and running need; testing, benchmarks and packaging need more.
deps-run:
	@scripts/install-deps run
deps-test:
	@scripts/install-deps test

$(BUILD)/CMakeCache.txt: | deps-run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/nolira

test: deps-test build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

# The same suite once more with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps-test
	cmake -S . -B $(BUILD_ASAN) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug \
	    -DNOLIRA_SANITIZE=address,undefined
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	NOLIRA_STRESS_ACTIONS=2000 ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) -LE 'packaging|wayland'

bench: deps-test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DNOLIRA_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/bench/nolira_bench

# Honours PREFIX and DESTDIR: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): apt install ./$(BUILD)/nolira_*.deb
package: deps-test build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
