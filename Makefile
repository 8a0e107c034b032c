# Each target first installs the packages that it needs and that are missing.

SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')
CTEST = ctest --output-on-failure --no-tests=error --parallel $(shell nproc) --test-dir

.PHONY: build run test sanitize bench format check-format clean

build:
	@tools/install-packages run
	cmake -S . -B build -G Ninja
	cmake --build build --target tallora

run: build
	build/tallora $(ARGS)

test:
	@tools/install-packages run test
	cmake -S . -B build -G Ninja -DTALLORA_TESTS=ON
	cmake --build build
	$(CTEST) build

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@tools/install-packages run test
	cmake -S . -B build-sanitize -G Ninja -DTALLORA_TESTS=ON -DTALLORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=None
	cmake --build build-sanitize
	$(CTEST) build-sanitize

# ARGS=--benchmark_filter=Save measures only the rows that match.
bench:
	@tools/install-packages run bench
	cmake -S . -B build -G Ninja -DTALLORA_BENCH=ON
	cmake --build build --target bench
	build/bench/bench $(ARGS)

format:
	@tools/install-packages ci
	@clang-format -i $(SOURCES)

check-format:
	@tools/install-packages ci
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build build-sanitize
