#include "game/screen/hint_guide.h"

#include <utility>

#include "engine/object.h"
#include "engine/trig.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/game_colors.h"
#include "game/solver/budgets.h"

namespace qv {

namespace {

constexpr float kRingScale = 0.62f;     // across the point between the square's four dots
constexpr float kPulseSpeed = 5.0f;     // radians per second
constexpr float kPulseAmount = 0.12f;   // of the scale, either way
constexpr float kRingDepth = -2;        // between the square dots and the moving dots

// The skin's text colour, softened: it stands out on every board without hiding the dots.
Color RingColor() {
    Color c = GameColors::GetTextColor();
    c.a = 0.7f;
    return c;
}

solver::Color CodeOf(const Dot* dot) { return dot ? static_cast<solver::Color>(dot->MyColor) : solver::kHole; }

// Cell (i, j) at i * height + j, as the solver reads boards; a cell lacking either dot is a hole.
template <class DotAt>
solver::Position Layer(const PuzzleMaker& board, DotAt dotAt) {
    const int width = board.GridWidth(), height = board.GridHeight();
    // Starting from holes means only cells with both dots need writing. With height 5, cell (2, 3)
    // lands at index 13.
    solver::Position p(static_cast<std::size_t>(width * height), solver::kHole);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (board.MovingDotAt(i, j) && board.SquareDotAt(i, j))
                p[static_cast<std::size_t>(i * height + j)] = CodeOf(dotAt(i, j));
    return p;
}

solver::Position MovingOf(const PuzzleMaker& board) {
    return Layer(board, [&](int i, int j) { return board.MovingDotAt(i, j); });
}

solver::Puzzle PuzzleOf(const PuzzleMaker& board) {
    return solver::Puzzle(board.GridWidth(), board.GridHeight(),
                          Layer(board, [&](int i, int j) { return board.SquareDotAt(i, j); }));
}

}  // namespace

HintGuide::HintGuide() = default;
HintGuide::~HintGuide() = default;

void HintGuide::Forget() {
    Hide();
    ring_.Reset();
    search_.reset();
    tables_.reset();
    puzzle_.reset();
    way_.clear();
    knownMoves_.clear();
    known_ = {};
    found_ = {};
    asked_ = false;
    used_ = false;
    failed_ = false;
}

void HintGuide::KnowWay(std::vector<board::Cell> fromStart) {
    knownMoves_ = std::move(fromStart);
    known_ = {};
    // Checked against the board when the puzzle is made, at the first hint.
    if (puzzle_) known_ = solver::KnownWay(*puzzle_, start_, knownMoves_);
}

void HintGuide::Ask(PuzzleMaker& board) {
    if (!puzzle_ || puzzle_->width() != board.GridWidth() || puzzle_->height() != board.GridHeight()) {
        search_.reset();
        tables_.reset();
        way_.clear();
        puzzle_ = std::make_unique<solver::Puzzle>(PuzzleOf(board));
        start_ = Layer(board, [&](int i, int j) { return board.ShuffledDotAt(i, j); });
        provedPar_ = board.parProved ? board.par : -1;
        known_ = solver::KnownWay(*puzzle_, start_, knownMoves_);
        found_ = {};
    }
    const solver::Position now = MovingOf(board);
    if (puzzle_->Solved(now)) return;
    asked_ = true;
    if (!way_.empty() && now == wayFrom_) {
        Show(board);
        return;
    }
    // On a known way, where its rest is the fewest, no search can better it.
    if (const auto rest = RestFrom(now); rest && rest->fewest) {
        search_.reset();
        KeepWay(board, now, rest->moves, true);
        return;
    }
    if (!search_ || searchedFrom_ != now) StartSearch(now);
}

std::optional<HintGuide::KnownRest> HintGuide::RestFrom(const solver::Position& now) const {
    std::optional<KnownRest> best;
    // No way from the start is shorter than a proved par, so none from a position k moves along a
    // way of par moves is shorter than the rest of it; so too along a way found the fewest.
    const bool parWay = provedPar_ >= 0 && known_.size() == static_cast<std::size_t>(provedPar_);
    for (const auto& [way, fewest] : {std::pair{&known_, parWay}, std::pair{&found_, foundFewest_}}) {
        auto rest = way->From(now);
        if (!rest) continue;
        if (!best || rest->size() < best->moves.size())
            best = KnownRest{std::move(*rest), fewest};
        else if (rest->size() == best->moves.size())
            best->fewest = best->fewest || fewest;
    }
    return best;
}

void HintGuide::Dismiss() {
    asked_ = false;
    search_.reset();
    Hide();
}

void HintGuide::StartSearch(const solver::Position& from) {
    searchedFrom_ = from;
    failed_ = false;
    std::vector<solver::SearchBudget> budgets;
    for (int attempt = 0; attempt < solver::kHintTries; ++attempt) budgets.push_back(solver::HintBudget(attempt));
    search_.reset();  // the one before stops first
    search_ = std::make_unique<solver::BackgroundSearch>(tables_, *puzzle_, from, std::move(budgets),
                                                         solver::kHintTriesAlways, solver::kHintPerimeterPositions);
    startedThisFrame_ = true;
}

void HintGuide::Frame(PuzzleMaker& board, float time) {
    if (!puzzle_) return;
    const solver::Position now = MovingOf(board);
    if (failed_ && now != searchedFrom_) failed_ = false;  // "no hint" was for another position
    // An answer is taken from the frame after its search started on: a fixed frame when polls wait.
    const bool started = std::exchange(startedThisFrame_, false);
    Follow(board, now);
    if (search_ && !started) TakeAnswer(board, now);
    if (MeshRenderer* ring = ring_.get(); ring && shown_) {
        const float scale = kRingScale * (1 + kPulseAmount * SineCosine(kPulseSpeed * time).sin);
        ring->object().localScale = {scale, scale, scale};
        ring->material.color = RingColor();
    }
}

void HintGuide::Follow(PuzzleMaker& board, const solver::Position& now) {
    if (way_.empty() || now == wayFrom_) return;
    solver::Position followed = wayFrom_;
    puzzle_->Turn(followed, puzzle_->SquareAt(way_.back()));
    if (now != followed) {
        // Another square turned, an undo or a reset: the way no longer starts here.
        way_.clear();
        asked_ = false;
        Hide();
        return;
    }
    way_.pop_back();
    wayFrom_ = now;
    if (way_.empty()) {
        asked_ = false;  // solved
        Hide();
    } else if (asked_) {
        Show(board);  // on to the next square of the way
    }
}

void HintGuide::TakeAnswer(PuzzleMaker& board, const solver::Position& now) {
    if (now != searchedFrom_) {
        // The board moved while the search ran: its answer is for another board.
        search_.reset();
        if (asked_ && !puzzle_->Solved(now)) StartSearch(now);
        return;
    }
    const auto& answer = search_->Poll();
    if (!answer) return;
    tables_ = answer->tables;
    solver::Solution found = answer->solution;
    search_.reset();
    const auto rest = RestFrom(now);
    if (rest) found = solver::CappedBy(std::move(found), rest->moves);
    if (!found.found || found.moves.empty()) {
        failed_ = true;
        return;
    }
    const std::size_t moves = found.moves.size();
    const bool fewest = found.proved || (rest && rest->fewest && moves == rest->moves.size()) ||
                        (now == start_ && static_cast<int>(moves) == provedPar_);
    KeepWay(board, now, found.moves, fewest);
}

void HintGuide::KeepWay(PuzzleMaker& board, const solver::Position& now, const std::vector<board::Cell>& moves,
                        bool proved) {
    way_.assign(moves.rbegin(), moves.rend());
    wayFrom_ = now;
    wayProved_ = proved;
    found_ = solver::KnownWay(*puzzle_, now, moves);
    foundFewest_ = proved;
    if (asked_) Show(board);
}

void HintGuide::Show(PuzzleMaker& board) {
    const board::Cell square = way_.back();
    shown_ = Shown{square, static_cast<int>(way_.size()), wayProved_};
    used_ = true;
    if (!ring_) {
        Object* level = board.object().parent() ? board.object().parent() : &board.object();
        Object& ring = level->AddChild(std::make_unique<Object>(board.world(), "HintRing"));
        auto& renderer = ring.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Ring;
        renderer.material.color = RingColor();
        ring_ = &renderer;
    }
    Object& ring = ring_->object();
    ring.position = {static_cast<float>(square.i) + 0.5f, static_cast<float>(square.j) + 0.5f, kRingDepth};
    ring.localScale = {kRingScale, kRingScale, kRingScale};
    ring.SetActive(true);
}

void HintGuide::Hide() {
    shown_.reset();
    if (MeshRenderer* ring = ring_.get()) ring->object().SetActive(false);
}

}  // namespace qv
