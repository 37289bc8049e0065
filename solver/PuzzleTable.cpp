/*
 * Turns a parsed TOML table into a puzzle, or into a message that refuses it, stopping at the
 * first fault. The container is read before the blocks, since each block is tested against it, and
 * the total volume comes last, once every block is known. Each check returns an optional `Fault`,
 * empty on success; only the entry point adds the file's name and the position. Keys and values
 * quoted from the file go through `printable` before they enter a message.
 */
#include "PuzzleTable.h"

#include "BlockPalette.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

namespace {

// The order counts: the message that lists the keys follows it, and `nearest` settles ties in
// favour of the earlier key.
constexpr std::array<std::string_view, 3> topLevelKeys{"name", "container", "block"};
constexpr std::array<std::string_view, 4> blockKeys{"size", "count", "colour", "color"};

// A refusal on its way out of the check: what is wrong, and where.
struct Fault {
    std::string what;
    toml::source_position where{};
};

std::string placed(const std::string& fileName, const Fault& fault)
{
    if (fault.where.line == 0) {
        return fileName + ": " + fault.what;
    }
    return fileName + ':' + std::to_string(fault.where.line) + ':' + std::to_string(fault.where.column) + ": "
        + fault.what;
}

// The value as a user would recognise it from the file.
std::string describe(const toml::node& node)
{
    std::ostringstream out;
    if (const auto* array = node.as_array()) {
        out << "a list of " << array->size() << (array->size() == 1 ? " value" : " values");
    } else if (node.is_table()) {
        out << "a table";
    } else if (node.is_date() || node.is_time() || node.is_date_time()) {
        out << "a date or time";
    } else {
        // Only strings, numbers and booleans are left here, and they are shown by their value.
        node.visit([&out](const auto& value) { out << value; });
    }
    // A string with a line break in it prints as several lines; a message is one.
    return printable(out.str());
}

// Insertions, deletions, substitutions and swaps of two neighbours, the
// typist's usual slips, needed to make `a` into `b`.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // d[i][j] is the distance from the first i characters of `a` to the first j of `b`, so the
    // first row is all insertions and the first column all deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap costs one edit: "szie" is 1 from "size", where two substitutions would make
            // it 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The known key the unknown one is a slip of: one edit in a short key, one
// in three in a longer one; otherwise nothing, rather than a guess.
template <std::size_t N>
std::optional<std::string_view> nearest(std::string_view key, const std::array<std::string_view, N>& known)
{
    // `known` must not be empty, as the result is dereferenced.
    const std::string_view* best = std::min_element(known.begin(), known.end(),
        [key](std::string_view a, std::string_view b) { return editDistance(key, a) < editDistance(key, b); });
    // The known key's length decides, not the typed one's: `size` allows 4 / 3 = 1 edit,
    // `container` 9 / 3 = 3.
    const std::size_t allowed = std::max<std::size_t>(1, best->size() / 3);
    if (editDistance(key, *best) > allowed) {
        return std::nullopt;
    }
    return *best;
}

// "size, count, colour and color".
template <std::size_t N>
std::string listed(const std::array<std::string_view, N>& known)
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text.append(i == 0 ? "" : i + 1 == N ? " and " : ", ").append(known[i]);
    }
    return text;
}

// The unknown key that comes first in the file, if any.
template <std::size_t N>
std::optional<Fault> unknownKey(const toml::table& table, const std::array<std::string_view, N>& known)
{
    std::optional<Fault> first;
    for (const auto& [key, value] : table) {
        if (std::find(known.begin(), known.end(), key.str()) != known.end()) {
            continue;
        }
        const toml::source_position where = key.source().begin;
        // The table iterates in the order of its keys, not of the file, so the positions are
        // compared to find the earliest.
        if (!first || where.line < first->where.line
            || (where.line == first->where.line && where.column < first->where.column)) {
            const auto meant = nearest(key.str(), known);
            first = Fault{"unknown key '" + printable(key.str()) + "'; "
                    + (meant ? "did you mean '" + std::string(*meant) + "'?" : "the keys here are " + listed(known)),
                where};
        }
    }
    return first;
}

// Both bounds are included. Any other type gives nothing as well: 2.0 is a floating-point value to
// TOML, and is refused although it is whole.
std::optional<std::int64_t> wholeNumberIn(const toml::node& node, std::int64_t low, std::int64_t high)
{
    const auto* number = node.as_integer();
    if (number == nullptr || number->get() < low || number->get() > high) {
        return std::nullopt;
    }
    return number->get();
}

// Writes out the bound that `readExtents` takes from `puzzleLimits::largestExtent`, so the two
// must change together.
constexpr std::string_view extentsRule = " must be three whole numbers from 1 to 1000000, not ";

// Three extents within the limits, or the fault that names the first wrong one.
std::optional<Fault> readExtents(const toml::node& node, const std::string& what, BlockSize& size)
{
    const auto* array = node.as_array();
    if (array == nullptr || array->size() != 3) {
        return Fault{what + std::string(extentsRule) + describe(node), node.source().begin};
    }
    // Collected apart from `size`, which is written only when all three extents have passed.
    std::array<std::uint32_t, 3> extents{};
    for (std::size_t i = 0; i < 3; ++i) {
        const toml::node& element = *array->get(i);
        const auto extent = wholeNumberIn(element, 1, puzzleLimits::largestExtent);
        if (!extent) {
            // Points at the wrong element rather than the list: for [2, 0, 5] the position is that
            // of the 0.
            return Fault{what + std::string(extentsRule) + describe(element), element.source().begin};
        }
        extents[i] = static_cast<std::uint32_t>(*extent);
    }
    size = {extents[0], extents[1], extents[2]};
    return std::nullopt;
}

std::string sizeText(const BlockSize& size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " x " + std::to_string(size.depth);
}

// Does the block fit the container in at least one of its orientations?
bool fitsSomehow(const BlockSize& block, const BlockSize& container)
{
    // Sorting both stands in for trying the six orientations: if any of them fits, then smallest
    // against smallest, middle against middle and largest against largest fits too. A 5 x 1 x 3
    // block in a 3 x 5 x 2 container compares 1, 3, 5 with 2, 3, 5 and fits.
    std::array<std::uint32_t, 3> b{block.width, block.height, block.depth};
    std::array<std::uint32_t, 3> c{container.width, container.height, container.depth};
    std::sort(b.begin(), b.end());
    std::sort(c.begin(), c.end());
    return b[0] <= c[0] && b[1] <= c[1] && b[2] <= c[2];
}

// A compiler extension, which `__extension__` keeps pedantic warnings quiet about.
// `std::to_string` has no overload for it, hence `decimal`.
__extension__ using Wide = unsigned __int128;

std::string decimal(Wide value)
{
    std::string digits;
    // The body runs at least once, so that 0 gives "0" and not an empty text. The digits come
    // lowest first, so each goes in at the front.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::uint64_t volume(const BlockSize& size)
{
    // Widened before the first multiplication: three extents of 10^6 make 10^18, which fits in 64
    // bits but not in 32.
    return std::uint64_t{size.width} * size.height * size.depth;
}

// Reads the [[block]] tables into `puzzle`, whose container is already read.
class BlockReader {
public:
    explicit BlockReader(Puzzle& puzzle)
        : puzzle(puzzle)
    {
    }

    std::optional<Fault> read(const toml::table& entry)
    {
        const std::size_t firstId = puzzle.blocks.size() + 1;
        label = "block " + std::to_string(firstId);
        if (auto fault = unknownKey(entry, blockKeys)) {
            return labelled(std::move(*fault));
        }
        std::size_t count = 1;
        if (const toml::node* node = entry.get("count")) {
            // Bounding the count before it is added to the blocks so far keeps the sum below from
            // overflowing, and a huge count from allocating anything. The message writes the limit
            // out, so it must change with `mostBlocks`.
            const auto value = wholeNumberIn(*node, 1, puzzleLimits::mostBlocks);
            if (!value) {
                return labelled({"count must be a whole number from 1 to 4096, not " + describe(*node),
                    node->source().begin});
            }
            count = static_cast<std::size_t>(*value);
        }
        // Every table counts, with a count or without.
        if (puzzle.blocks.size() + count > puzzleLimits::mostBlocks) {
            // The fault points at the count that went over the limit, or at the table itself when
            // it gives none.
            const toml::node* where = entry.get("count");
            return labelled({"more than 4096 blocks in all (the counts so far add up to "
                    + std::to_string(puzzle.blocks.size() + count) + ")",
                (where != nullptr ? where->source() : entry.source()).begin});
        }
        if (count > 1) {
            // With 4 blocks already read and a count of 3, this gives "blocks 5 to 7".
            label = "blocks " + std::to_string(firstId) + " to " + std::to_string(firstId + count - 1);
        }
        const toml::node* sizeNode = entry.get("size");
        if (sizeNode == nullptr) {
            return labelled({"no size; write size = [width, height, depth]", entry.source().begin});
        }
        BlockSize size{};
        if (auto fault = readExtents(*sizeNode, "size", size)) {
            return labelled(std::move(*fault));
        }
        if (!fitsSomehow(size, puzzle.container)) {
            // Made without `labelled`, because the size stands between the label and the rest of
            // the message.
            return Fault{label + " (" + sizeText(size) + ") " + (count == 1 ? "fits" : "fit") + " the container ("
                    + sizeText(puzzle.container) + ") in no orientation",
                sizeNode->source().begin};
        }
        std::optional<BlockColour> colour;
        if (auto fault = readColour(entry, colour)) {
            return labelled(std::move(*fault));
        }
        for (std::size_t i = 0; i < count; ++i) {
            // The palette is asked for the position the new block is about to take, so the colour
            // must be pushed before the block; the other way round, every palette colour would
            // shift by one. Both lists grow together, which keeps one colour per block.
            puzzle.colours.push_back(colour.value_or(paletteColour(puzzle.blocks.size())));
            puzzle.blocks.push_back(size);
        }
        return std::nullopt;
    }

private:
    Fault labelled(Fault fault) const
    {
        fault.what = label + ": " + fault.what;
        return fault;
    }

    // No colour at all is not a fault: `colour` then stays empty and `read` falls back on the
    // palette.
    static std::optional<Fault> readColour(const toml::table& entry, std::optional<BlockColour>& colour)
    {
        const toml::node* british = entry.get("colour");
        const toml::node* american = entry.get("color");
        if (british != nullptr && american != nullptr) {
            return Fault{"both colour and color are given; keep one", american->source().begin};
        }
        const toml::node* node = british != nullptr ? british : american;
        if (node == nullptr) {
            return std::nullopt;
        }
        const auto* text = node->as_string();
        // A value that is not text and a text that `colourFromHex` turns down both leave this
        // empty, and so share one message.
        colour = text != nullptr ? colourFromHex(text->get()) : std::nullopt;
        if (!colour) {
            return Fault{std::string(british != nullptr ? "colour" : "color")
                    + " must be \"#rrggbb\" with six hexadecimal digits, not " + describe(*node),
                node->source().begin};
        }
        return std::nullopt;
    }

    // The caller's puzzle, filled as the tables are read: after a fault it still holds the blocks
    // of the tables before.
    Puzzle& puzzle;
    // The block or blocks that messages speak of; `read` sets it anew for each table, and widens
    // it to a range once the count is known.
    std::string label;
};

std::optional<Fault> readPuzzle(const toml::table& root, Puzzle& puzzle)
{
    // Comes before the checks for missing keys, so that a misspelt `contaner` brings a suggestion
    // and not "no container".
    if (auto fault = unknownKey(root, topLevelKeys)) {
        return fault;
    }
    if (const toml::node* name = root.get("name")) {
        if (!name->is_string()) {
            return Fault{"name must be text in quotes, not " + describe(*name), name->source().begin};
        }
        // The name reaches the window's title and menus, where a control
        // character would break or hide the line.
        const std::string& text = name->as_string()->get();
        if (printable(text) != text) {
            return Fault{"name must be one line of printable text, not '" + printable(text) + "'",
                name->source().begin};
        }
        puzzle.name = text;
    }
    const toml::node* container = root.get("container");
    if (container == nullptr) {
        return Fault{"no container; write container = [width, height, depth]"};
    }
    if (auto fault = readExtents(*container, "container", puzzle.container)) {
        return fault;
    }
    const toml::node* blocks = root.get("block");
    // An empty list is caught here, because `is_array_of_tables` is false for it and would lead to
    // the wrong message.
    if (blocks == nullptr || (blocks->is_array() && blocks->as_array()->empty())) {
        return Fault{"no blocks; add a [[block]] with its size for each kind of block"};
    }
    if (!blocks->is_array_of_tables()) {
        return Fault{"block must be written as [[block]] tables, not " + describe(*blocks), blocks->source().begin};
    }
    BlockReader reader(puzzle);
    for (const toml::node& entry : *blocks->as_array()) {
        // `as_table` cannot give null here, since every entry was just found to be a table.
        if (auto fault = reader.read(*entry.as_table())) {
            return fault;
        }
    }
    // Every block fits the container, so each is at most 10^18; 4096 of them
    // could pass 2^64, but not 2^128.
    Wide total = 0;
    for (const BlockSize& block : puzzle.blocks) {
        total += volume(block);
    }
    // Equal volumes pass, as the blocks may fill the container completely. Passing does not prove
    // that a packing exists; that is left to the search.
    if (total > volume(puzzle.container)) {
        return Fault{"the blocks' total volume " + decimal(total) + " is more than the container's "
            + std::to_string(volume(puzzle.container))};
    }
    return std::nullopt;
}

} // namespace

std::string printable(std::string_view text)
{
    constexpr std::string_view hex = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain `char` may be signed; bytes from 0x80 up would then be negative and pass for
        // control characters below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F, in UTF-8, are control characters as much as the ASCII ones.
        const bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (c < 0x20 || c == 0x7f) {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 0xf];
        } else if (c1) {
            // Takes the second byte of the pair as well, so that the loop does not meet it again
            // on its own.
            const auto code = static_cast<unsigned char>(text[++i]);
            shown += "\\u00";
            shown += hex[code >> 4];
            shown += hex[code & 0xf];
        } else {
            shown += text[i];
        }
    }
    return shown;
}

PuzzleReading puzzleFromTable(const toml::table& root, const std::string& fileName)
{
    Puzzle puzzle{};
    // A half-filled puzzle is dropped along with the fault: the caller gets a puzzle or a message,
    // not both.
    if (auto fault = readPuzzle(root, puzzle)) {
        return {std::nullopt, placed(fileName, *fault)};
    }
    return {std::move(puzzle), {}};
}
