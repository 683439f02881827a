/*
 * Turns a search request and its solution into flat lists of 32-bit words and back. Each list
 * opens with a mark for its kind, followed by fields in a fixed order, with a count before each
 * list of varying length except the cell codes, whose number follows from the width and height.
 * The readers take words through one cursor that checks ranges, and give nothing if a word is out
 * of range, missing or left over. Writer and reader must therefore change together, field by
 * field.
 */
#include "game/solver/search_message.h"

#include <climits>
#include <cstddef>

namespace qv::solver {

namespace {

// The first word of each kind of message: a message read as the other kind is refused.
constexpr std::int32_t kAskMark = 0x51564131;       // "QVA1"
constexpr std::int32_t kSolutionMark = 0x51565331;  // "QVS1"
// A board larger than any the editor makes is no board of this game's.
constexpr std::int32_t kMaxSide = 256;

// A cursor over words it does not own, which must outlive it. `at_` never passes `count_`, and a
// failed take leaves it where it was.
class Reader {
public:
    Reader(const std::int32_t* words, std::size_t count) : words_(words), count_(count) {}

    // Both limits are inclusive, so equal ones demand an exact word, as for the marks. With the
    // defaults, negative words are refused.
    bool Take(std::int32_t& out, std::int32_t least = 0, std::int32_t most = INT32_MAX) {
        if (at_ >= count_ || words_[at_] < least || words_[at_] > most) return false;
        out = words_[at_++];
        return true;
    }
    bool TakeCodes(std::size_t n, std::vector<Color>& out) {
        // Subtracting cannot wrap, as `at_` is at most `count_`; adding `n` to `at_` instead
        // could.
        if (count_ - at_ < n) return false;
        out.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::int32_t code = words_[at_ + k];
            if (code < 0 || code > kHole) return false;
            out[k] = static_cast<Color>(code);
        }
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == count_; }

private:
    const std::int32_t* words_;
    std::size_t count_;
    std::size_t at_ = 0;
};

void WriteCodes(SearchWords& words, const std::vector<Color>& codes) {
    for (const Color c : codes) words.push_back(c);
}

// Sizes too large for a word are capped, not wrapped: 3,000,000,000 is sent as 2,147,483,647.
std::int32_t Count(std::size_t n) { return static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX)); }

}  // namespace

SearchWords WriteAsk(const SearchAsk& ask) {
    // A 2 by 2 board with one budget takes 18 words: 3 to open, 4 targets, 4 dots, the budget
    // count, 4 for the budget and 2 to close.
    SearchWords words{kAskMark, ask.puzzle.width(), ask.puzzle.height()};
    WriteCodes(words, ask.puzzle.targets());
    WriteCodes(words, ask.from);
    words.push_back(Count(ask.budgets.size()));
    for (const SearchBudget& b : ask.budgets) {
        words.push_back(b.beamWidth);
        words.push_back(Count(b.proofPositions));
        words.push_back(b.maxMoves);
        words.push_back(Count(b.finishPositions));
    }
    words.push_back(Count(ask.always));
    words.push_back(Count(ask.perimeterPositions));
    return words;
}

std::optional<SearchAsk> ReadAsk(const std::int32_t* words, std::size_t count) {
    Reader in(words, count);
    std::int32_t mark = 0, width = 0, height = 0, budgets = 0, always = 0, perimeter = 0;
    if (!in.Take(mark, kAskMark, kAskMark) || !in.Take(width, 1, kMaxSide) || !in.Take(height, 1, kMaxSide))
        return std::nullopt;
    // Both sides are at most 256 here, so the product is at most 65,536 and cannot overflow.
    const auto cells = static_cast<std::size_t>(width * height);
    std::vector<Color> targets;
    Position from;
    if (!in.TakeCodes(cells, targets) || !in.TakeCodes(cells, from) || !in.Take(budgets, 0, 64)) return std::nullopt;
    // The count was held to 64 before this allocation. Each budget starts from its defaults, and
    // the four numbers read replace their own fields only.
    std::vector<SearchBudget> kept(static_cast<std::size_t>(budgets));
    for (SearchBudget& b : kept) {
        std::int32_t proof = 0, finish = 0;
        if (!in.Take(b.beamWidth, 1) || !in.Take(proof) || !in.Take(b.maxMoves) || !in.Take(finish)) return std::nullopt;
        b.proofPositions = static_cast<std::size_t>(proof);
        b.finishPositions = static_cast<std::size_t>(finish);
    }
    if (!in.Take(always) || !in.Take(perimeter) || !in.AtEnd()) return std::nullopt;
    return SearchAsk{Puzzle(width, height, std::move(targets)), std::move(from), std::move(kept),
                     static_cast<std::size_t>(always), static_cast<std::size_t>(perimeter)};
}

SearchWords WriteSolution(const Solution& solution) {
    // Five words and then two for each move, so three moves make 11 words. `why` is not sent.
    SearchWords words{kSolutionMark, solution.found ? 1 : 0, solution.proved ? 1 : 0, solution.atLeast,
                      Count(solution.moves.size())};
    for (const board::Cell& c : solution.moves) {
        words.push_back(c.i);
        words.push_back(c.j);
    }
    return words;
}

std::optional<Solution> ReadSolution(const std::int32_t* words, std::size_t count) {
    Reader in(words, count);
    std::int32_t mark = 0, found = 0, proved = 0, moves = 0;
    Solution s;
    if (!in.Take(mark, kSolutionMark, kSolutionMark) || !in.Take(found, 0, 1) || !in.Take(proved, 0, 1) ||
        !in.Take(s.atLeast) || !in.Take(moves))
        return std::nullopt;
    // Each move is two words: a count beyond what is left is a message cut short.
    if (static_cast<std::size_t>(moves) > count / 2) return std::nullopt;
    s.found = found != 0;
    s.proved = proved != 0;
    // The count is now at most half the message, which bounds this allocation. The test above is
    // loose, as it counts the opening words too: 11 words let a count of 4 through, and the loop
    // below then runs out of words and refuses it.
    s.moves.resize(static_cast<std::size_t>(moves));
    for (board::Cell& c : s.moves)
        if (!in.Take(c.i, 0, kMaxSide) || !in.Take(c.j, 0, kMaxSide)) return std::nullopt;
    if (!in.AtEnd()) return std::nullopt;
    return s;
}

}  // namespace qv::solver
