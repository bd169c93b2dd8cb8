# Carchain: the two set-up commands of the README are `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: bootstrap build build-asan play test unit unit-asan monkey monkey-asan levels web-build web e2e bench soak fuzz fuzz-short format format-check package install-test

bootstrap:
	@scripts/bootstrap.sh

build: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCARCHAIN_SANITIZE=ON -DCARCHAIN_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

play: build
	$(BUILD)/carchain

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

unit-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The monkey player: a careless finger with the game's invariants checked every frame, over many seeds (odd
# seeds start with the tutorial). A broken invariant fails naming the seed; its replay script is kept.
MONKEY_SEEDS ?= 24
MONKEY_SECONDS ?= 900
monkey: build
	scripts/monkey.sh $(BUILD)/carchain 1 $(MONKEY_SEEDS) $(MONKEY_SECONDS) $(JOBS)

# The level curve: every record of content/levels.json played LEVEL_SEEDS times by the automatic player
# (tools/levels.py; at most 6 processes), the table printed, the figures and the plot written under docs/.
LEVEL_SEEDS ?= 100
levels: build
	tools/levels.py --binary $(BUILD)/carchain measure --seeds $(LEVEL_SEEDS)
	tools/levels.py plot

# A bounded run of it under the sanitizers: eight seeds of four minutes of game time, two at a time.
monkey-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 scripts/monkey.sh $(ASAN_BUILD)/carchain 1 8 240 2

web-build: bootstrap
	scripts/build-web.sh

web: web-build
	scripts/serve-web.sh

e2e: web-build
	scripts/run-e2e.sh

# GALLIUM_NOOP: Mesa takes the GL calls but draws nothing, so the render benchmarks time our submission and
# not the software rasteriser of a machine without a GPU.
bench: build
	GALLIUM_NOOP=1 $(BUILD)/carchain_bench --benchmark_min_time=0.2
	$(BUILD)/carchain_peer_bench

# The level frame through Mesa's software rasteriser, before and now (the rasteriser on the timed thread).
bench-raster: build
	LP_NUM_THREADS=0 $(BUILD)/carchain_bench --benchmark_filter=BM_RasterLevelFrame \
	  --benchmark_enable_random_interleaving=true

# Runs each fuzzer of fuzz/ for FUZZ_SECONDS, all at once (clang, ASan + UBSan; seeds in fuzz/corpus/).
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	scripts/fuzz.sh $(FUZZ_SECONDS)

# A few seconds of each fuzzer, so a parser that crashes again fails the tests.
fuzz-short: bootstrap
	scripts/fuzz.sh 10

# Plays 10,000 automatic moves and reports how much the resident memory grew after the first 100.
soak: build
	$(BUILD)/carchain_soak 10000 100

# The release: the Debian package and the site archive, both named after the version, in dist/.
package: build web-build
	cd $(BUILD) && cpack >/dev/null
	mkdir -p dist
	cp $(BUILD)/package/carchain_$$(cat $(BUILD)/version.txt)_*.deb dist/
	python3 scripts/archive-site.py build-web/site build-web/version.txt dist
	@ls -1 dist/carchain_$$(cat $(BUILD)/version.txt)_*.deb dist/carchain-site-$$(cat $(BUILD)/version.txt).zip

# Unpacks the package into a throwaway root and runs the game from there; checks the site archive.
install-test: package
	tests/install/install-test.sh dist/carchain_$$(cat $(BUILD)/version.txt)_*.deb \
	  dist/carchain-site-$$(cat $(BUILD)/version.txt).zip

# Every test: the format check, unit tests (release and sanitizers), short fuzzing, the browser tests and the
# package's.
test: format-check unit unit-asan monkey-asan fuzz-short e2e install-test
	@echo "all tests passed"

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails naming every line that differs from .clang-format (run `make format` to mend them).
format-check: bootstrap
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
