#include "SearchRequest.h"

#include "BuiltInPuzzle.h"
#include "PuzzleSymmetry.h"
#include "PuzzleFile.h"

#include <algorithm>
#include <charconv>
#include <thread>
#include <vector>

namespace {

std::string_view programName(FrontEnd program)
{
    return program == FrontEnd::Window ? "tessoly" : "tessoly-solve";
}

bool isOption(std::string_view argument, std::string_view name)
{
    return argument == name || (argument.starts_with(name) && argument.substr(name.size()).starts_with('='));
}

std::optional<unsigned> threadCount(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > mostThreads) {
        return std::nullopt;
    }
    return value;
}

// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<std::string_view>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += i + 1 == words.size() ? " or " : ", ";
        }
        text += words[i];
    }
    return text;
}

std::string_view nameOf(const StrategyDescription& strategy)
{
    return strategy.name;
}

} // namespace

CommandLineRequest readCommandLine(FrontEnd program, std::span<const char* const> arguments)
{
    const std::string name(programName(program));
    const bool headless = program == FrontEnd::Headless;
    CommandLineRequest request;
    request.threads = std::max(1u, std::thread::hardware_concurrency());
    const auto refuse = [&request, &name](const std::string& what) {
        request.answer = CommandLineRequest::Answer::Refused;
        request.refusal = name + ": " + what;
        return request;
    };

    bool help = false;
    bool version = false;
    bool all = false;
    std::optional<Strategy> strategy;
    std::optional<std::string> puzzleFile;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // An option's value, given as "--name value" or "--name=value".
        const auto valueOf = [&](std::string_view option) -> std::optional<std::string_view> {
            if (argument != option) {
                return argument.substr(option.size() + 1);
            }
            if (i + 1 == arguments.size()) {
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (headless && argument == "--stats") {
            request.stats = true;
        } else if (headless && argument == "--all") {
            all = true;
        } else if (headless && isOption(argument, "--threads")) {
            const auto value = valueOf("--threads");
            if (!value) {
                return refuse("--threads needs a value (see " + name + " --help)");
            }
            const auto threads = threadCount(*value);
            if (!threads) {
                return refuse("--threads takes a whole number from 1 to " + std::to_string(mostThreads) + ", not '"
                    + std::string(*value) + "'");
            }
            request.threads = *threads;
        } else if (headless && isOption(argument, "--strategy")) {
            const auto value = valueOf("--strategy");
            if (!value) {
                return refuse("--strategy needs a value (see " + name + " --help)");
            }
            strategy = strategyNamed(*value);
            if (!strategy) {
                std::vector<std::string_view> names;
                for (const StrategyDescription& each : strategies()) {
                    names.push_back(each.name);
                }
                return refuse("--strategy takes " + alternatives(names) + ", not '" + std::string(*value) + "'");
            }
        } else if (!argument.starts_with('-') && !puzzleFile) {
            puzzleFile = std::string(argument);
        } else {
            const std::string what = argument.starts_with('-') ? "unknown option" : "unexpected argument";
            return refuse(what + " '" + std::string(argument) + "' (see " + name + " --help)");
        }
    }
    if (help) {
        request.answer = CommandLineRequest::Answer::Help;
        return request;
    }
    if (version) {
        request.answer = CommandLineRequest::Answer::Version;
        return request;
    }
    if (all && strategy && !describe(*strategy).complete) {
        return refuse("--all counts every arrangement with a complete strategy only (" + completeStrategies(nameOf)
            + "): the " + std::string(strategyName(*strategy)) + " search cannot reach them all");
    }
    // Counting every arrangement needs a complete strategy: the fastest, unless one is named.
    const Strategy chosen = strategy.value_or(all ? fastestCompleteStrategy() : Strategy::FaceAttachment);
    PreparedSearch prepared = prepareSearch(puzzleFile, chosen,
        all ? SearchGoal::EveryArrangement : SearchGoal::FirstArrangement, name + ": ", request.threads);
    if (!prepared.request) {
        request.answer = CommandLineRequest::Answer::Refused;
        request.refusal = std::move(prepared.refusal);
        return request;
    }
    request.search = std::move(*prepared.request);
    return request;
}

std::optional<std::string> searchRefusal(const Puzzle& puzzle, Strategy strategy, SearchGoal goal, unsigned threads)
{
    if (goal == SearchGoal::EveryArrangement && !describe(strategy).complete) {
        return "the " + std::string(strategyName(strategy))
            + " search cannot reach every arrangement; counting them takes a complete strategy ("
            + completeStrategies(nameOf) + ")";
    }
    return PackingSolver::refusal(puzzle, strategy, goal, threads);
}

PreparedSearch prepareSearch(const std::optional<std::string>& path, Strategy strategy, SearchGoal goal,
    std::string_view speaker, unsigned threads)
{
    SearchRequest request{builtInPuzzle(), strategy, goal};
    if (path) {
        PuzzleReading reading = readPuzzleFile(*path);
        if (!reading.puzzle) {
            return {std::nullopt, std::move(reading.refusal)};
        }
        request.puzzle = std::move(*reading.puzzle);
    }
    if (auto why = searchRefusal(request.puzzle, strategy, goal, threads)) {
        return {std::nullopt, std::string(speaker) + *why};
    }
    return {std::move(request), {}};
}

std::uint64_t arrangementClasses(const SearchCounts& totals, const Puzzle& puzzle)
{
    return totals.symmetryFixes / puzzleSymmetries(puzzle).size();
}

std::string completeStrategies(std::string_view (*text)(const StrategyDescription&))
{
    std::vector<std::string_view> words;
    for (const StrategyDescription& strategy : strategies()) {
        if (strategy.complete) {
            words.push_back(text(strategy));
        }
    }
    return alternatives(words);
}

std::string exhaustedVerdict(Strategy strategy)
{
    if (describe(strategy).complete) {
        return "no arrangement exists";
    }
    return "no arrangement found; the " + std::string(strategyName(strategy))
        + " search is incomplete, so one may still exist: --strategy " + completeStrategies(nameOf)
        + " finds any there is";
}
