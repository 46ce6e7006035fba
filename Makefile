# The only entry points a newcomer needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN := build-asan
FUZZ := build-fuzz
# Tests that open the system's OpenGL driver: it keeps allocations of its own that it never
# frees, and unloads before the leak check can even name it, so those run without it.
GL_TESTS := ^(GLPixels|WindowDrawing|App|Window)\.
# `make fuzz` runs each fuzz target for FUZZ_RUNS executions, or FUZZ_SECONDS at most.
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 900
FUZZ_TARGETS := $(patsubst fuzz/Fuzz%.cpp,%,$(wildcard fuzz/Fuzz*.cpp))

.PHONY: play test bench deps build build-asan fuzz killtest clean web web-serve web-test web-fps web-node-test models levels-doc

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DSNIPER_SANITIZE=ON > /dev/null
	cmake --build $(ASAN) -j $(JOBS)

play: build
	./$(BUILD)/bin/sniper

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '$(GL_TESTS)'
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -R '$(GL_TESTS)'
	@if [ "$(WEB_TEST)" != 0 ]; then $(MAKE) --no-print-directory web-test; fi

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target sniper_bench sniper_speed
	./$(BUILD)/sniper_bench
	./$(BUILD)/sniper_speed

# The game in a phone's browser: build-web/dist/ (see scripts/build-web.sh).
web:
	@JOBS=$(JOBS) bash scripts/build-web.sh

web-serve: web
	node web/serve.js build-web/dist $${PORT:-8080}

# The touch test in headless chromium against the browser build.
# `make test` runs it last (WEB_TEST=0 leaves it out).
web-test:
	@JOBS=$(JOBS) bash scripts/test-web.sh

# The game's own tests compiled for node (see scripts/test-web-node.sh).
web-node-test:
	@JOBS=$(JOBS) bash scripts/test-web-node.sh

# Frames per second of one scene in the browser build and in the desktop build.
web-fps: web build
	node web/fps.js

# The kill test at every write of a won level, not only a sample (a few minutes).
killtest: build
	cd $(BUILD) && SNIPER_KILL_STRIDE=1 ./test_game_storage --gtest_filter='KillTest.*'

# The component types of docs/LEVELS.md written anew from the registry (levelcheck --list-types).
levels-doc: build
	cmake -DLEVELCHECK=$(BUILD)/bin/levelcheck -DDOC=docs/LEVELS.md -DWRITE=1 -P tests/checks/scripts/LevelsDoc.cmake

# libFuzzer (clang) over every loader, FUZZ_RUNS executions each, from the committed seeds; new
# inputs it finds are kept in $(FUZZ)/corpus, crashes in $(FUZZ)/findings.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNIPER_FUZZ=ON > /dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@bash scripts/run-fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

# Rebuilds assets/Models and the shop's rifle pictures with Blender (tools/models).
models:
	@bash scripts/install-model-tools.sh
	@bash tools/models/build-all.sh

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) build-web/game build-web/dist build-web/tests
