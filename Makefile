# The two commands of the README, and a few more for developers.
.PHONY: run test bench cpu format lint

run:            ## set up, build and start the program
	scripts/run

test:           ## set up, build and run every test
	scripts/test

bench:          ## build and run the benchmarks
	scripts/bench

cpu:            ## print the program's processor use, creature still and walking
	scripts/cpu

format:         ## format the C++ sources
	scripts/format

lint:           ## fail when formatting is off
	scripts/format --check
