#pragma once
// Records to bytes and back in the binary object-graph form (see ObjectGraph.h). A record type T takes part
// by giving `Tarvik::ObjectGraph::Object ToObjectGraph() const` and `static T FromObjectGraph(const
// Tarvik::ObjectGraph::Graph&)`, which reads its own fixed shape by member name and throws
// `std::runtime_error` for anything else.

#include "game/core/ObjectGraph.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class ConvertExtentions {
public:
    // The library name written for the game's own record types; readers ignore it.
    static constexpr std::string_view Library = "Velmora";

    template <class T>
    static std::vector<std::uint8_t> ConvertToByteArray(const T& obj) {
        return Tarvik::ObjectGraph::Write(obj.ToObjectGraph(), Library);
    }

    // Throws `std::runtime_error` for bytes that are not a complete stream or not a T.
    template <class T>
    static T ConvertBytesArrayToObject(std::span<const std::uint8_t> byteArray) {
        Tarvik::ObjectGraph::Graph graph;
        std::string error;
        if (!graph.Parse(byteArray, error))
            throw std::runtime_error(error);
        return T::FromObjectGraph(graph);
    }
};
