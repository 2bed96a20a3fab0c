# The two commands of the README, and the helpers around them.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps configure build test test-sanitize bench demo demo-screenshot emulator-screenshot screenshot fuzz format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVASK_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVASK_TESTS=OFF -DMORVASK_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bin/bench_*; do echo "== $$b"; $$b || exit 1; done

demo: build
	@bash scripts/demo.sh $(BUILD)

demo-screenshot: demo
	@bash scripts/install-deps.sh screenshot
	@bash scripts/demo-screenshot.sh $(BUILD)

emulator-screenshot: demo
	@bash scripts/install-deps.sh screenshot
	@bash scripts/emulator-screenshot.sh $(BUILD)

screenshot: build
	@bash scripts/screenshot.sh $(BUILD) docs/workspace.png ru
	@bash scripts/screenshot.sh $(BUILD) docs/workspace-en.png en
	@bash scripts/screenshot.sh $(BUILD) docs/search.png ru ctrl+f type:spiel

fuzz:
	@bash scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVASK_TESTS=OFF -DMORVASK_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	@find app project tables rom plugins dictionary records seam support ui tests bench fuzz demo -name '*.cpp' -o -name '*.h' -o -name '*.c' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
