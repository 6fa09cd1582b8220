# Front door. `make demo` and `make test` do every set-up step themselves.
BUILD ?= build
DEMO ?= $(CURDIR)/demo
JOBS ?= $(shell nproc)

.PHONY: deps configure build demo test pacote-deb capturas clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

# Everything: the programs, the man pages, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the demo runs: the two programs.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target vestra vestra-cli
	scripts/run-demo $(BUILD) $(DEMO)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of both programs, in $(BUILD)/.
pacote-deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target pacote-deb

# Screenshots of the README and the user guide, from a demo.
capturas: configure
	scripts/capturas $(BUILD)

clean:
	rm -rf $(BUILD)
