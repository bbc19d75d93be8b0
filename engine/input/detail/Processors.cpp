/*
 * Turns text such as "Scale(factor=2),ScaleVector2(y=-1)" into a list of functions and runs values
 * through them in the written order. ParseCalls handles the syntax alone, and ParseProcessors then
 * checks names and parameters and builds the functions. When either returns false it has set the
 * error text, and its output list may already hold the entries before the faulty one.
 */
#include "engine/input/detail/Processors.h"

#include "engine/input/detail/Names.h"

#include <charconv>
#include <cmath>

namespace Engine::Detail {

// The whole text must be one finite number: "2x" fails because parsing stops before the end. A
// leading plus is removed since std::from_chars does not accept it, and "inf", which it does
// accept, is rejected at the end. The output may have been written even when the result is false.
bool ParseNumber(std::string_view text, float& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

bool ParseCalls(std::string_view text, std::vector<CallText>& calls, std::string& error) {
    std::size_t at = 0;
    while (at < text.size()) {
        // One call: a name, then optionally "(k=v,...)", then a separator.
        std::size_t end = at;
        while (end < text.size() && text[end] != '(' && text[end] != ',' && text[end] != ';')
            end++;
        CallText call;
        call.name = std::string(Trim(text.substr(at, end - at)));
        if (end < text.size() && text[end] == '(') {
            // The first closing parenthesis ends the call, so parameter values cannot contain one.
            const std::size_t close = text.find(')', end);
            if (close == std::string_view::npos) {
                error = "\"" + std::string(text) + "\" lacks a closing parenthesis";
                return false;
            }
            std::string_view inner = text.substr(end + 1, close - end - 1);
            // Commas in here separate parameters, not calls. The loop stops at a blank rest, so
            // "()" and "(x=1,)" are accepted, while "(,x=1)" fails for its empty first pair.
            while (!Trim(inner).empty()) {
                const std::size_t comma = inner.find(',');
                const std::string_view pair = inner.substr(0, comma);
                const std::size_t eq = pair.find('=');
                if (eq == std::string_view::npos) {
                    error =
                        "parameter \"" + std::string(Trim(pair)) + "\" of \"" + call.name + "\" has no value";
                    return false;
                }
                call.parameters.emplace_back(std::string(Trim(pair.substr(0, eq))),
                                             std::string(Trim(pair.substr(eq + 1))));
                if (comma == std::string_view::npos)
                    break;
                inner.remove_prefix(comma + 1);
            }
            end = close + 1;
            // Only white space may stand between the closing parenthesis and the next separator,
            // so two calls without a separator are an error.
            while (end < text.size() && text[end] != ',' && text[end] != ';') {
                if (!std::isspace(static_cast<unsigned char>(text[end]))) {
                    error = "unexpected text after \"" + call.name + "(...)\"";
                    return false;
                }
                end++;
            }
        }
        // Empty stretches between separators add nothing: "A,,B" gives two calls.
        if (!call.name.empty())
            calls.push_back(std::move(call));
        at = end + 1;
    }
    return true;
}

bool ParseProcessors(std::string_view text, std::vector<InputProcessor>& processors, std::string& error) {
    std::vector<CallText> calls;
    if (!ParseCalls(text, calls, error))
        return false;
    for (const CallText& call : calls) {
        // A missing parameter keeps the fallback and is no error. When a key is repeated the last
        // one wins: "factor=2,FACTOR=3" gives 3.
        auto number = [&](std::string_view key, float fallback, float& out) {
            out = fallback;
            for (const auto& [k, v] : call.parameters) {
                if (!EqualsNoCase(k, key))
                    continue;
                if (!ParseNumber(v, out)) {
                    error = "parameter \"" + k + "\" of \"" + call.name + "\" is not a number: \"" + v + "\"";
                    return false;
                }
            }
            return true;
        };
        // Rejects parameters the processor does not take, so a misspelt key is reported instead of
        // quietly leaving the fallback in force.
        auto known = [&](std::initializer_list<std::string_view> keys) {
            for (const auto& [k, v] : call.parameters) {
                bool found = false;
                for (std::string_view key : keys)
                    found = found || EqualsNoCase(k, key);
                if (!found) {
                    error = "\"" + call.name + "\" has no parameter \"" + k + "\"";
                    return false;
                }
            }
            return true;
        };
        if (EqualsNoCase(call.name, "Scale")) {
            float factor = 1;
            if (!known({"factor"}) || !number("factor", 1, factor))
                return false;
            // The factor is captured by value, because the function outlives this loop's locals.
            processors.push_back([factor](const InputValue& v) {
                InputValue out = v;
                for (int i = 0; i < out.size; i++)
                    out.v[i] *= factor;
                return out;
            });
        } else if (EqualsNoCase(call.name, "ScaleVector2")) {
            float x = 1;
            float y = 1;
            if (!known({"x", "y"}) || !number("x", 1, x) || !number("y", 1, y))
                return false;
            // An axis not given keeps factor 1: (x=2) turns (3, 4) into (6, 4).
            processors.push_back([x, y](const InputValue& v) {
                InputValue out = v;
                out.v[0] *= x;
                out.v[1] *= y;
                return out;
            });
        } else {
            error = "unknown processor \"" + call.name + "\"";
            return false;
        }
    }
    return true;
}

// Each processor receives the result of the one before it; an empty list returns the value
// unchanged.
InputValue ApplyProcessors(const std::vector<InputProcessor>& processors, InputValue value) {
    for (const auto& p : processors)
        value = p(value);
    return value;
}

}  // namespace Engine::Detail
