// Writes one of the seeded test circuits as a centre-line file, to race unattended by hand or from the race
// matrix: test_circuit SEED [fingers|eight|blob] > FILE.csv. The circuit's description goes to standard
// error.

#include "tests/tools/trackgen/TestCircuits.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: test_circuit SEED [fingers|eight|blob]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (!end || *end != '\0') {
        std::fprintf(stderr, "test_circuit: %s: not a seed\n", argv[1]);
        return 2;
    }
    Testing::Shape shape = Testing::Shape::Fingers;
    const std::string name = argc == 3 ? argv[2] : "fingers";
    if (name == "eight")
        shape = Testing::Shape::FigureOfEight;
    else if (name == "blob")
        shape = Testing::Shape::Blob;
    else if (name != "fingers") {
        std::fprintf(stderr, "test_circuit: %s: no such shape (fingers, eight, blob)\n", name.c_str());
        return 2;
    }
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(static_cast<unsigned>(seed), shape);
    std::fprintf(stderr, "%s\n", circuit.description.c_str());
    std::fputs(TrackGen::FormatCentreLine(circuit.line).c_str(), stdout);
    return 0;
}
