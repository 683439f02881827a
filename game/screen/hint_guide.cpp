#include "game/screen/hint_guide.h"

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
    tables_.reset();
    search_.reset();
    way_.clear();
    used_ = false;
    failed_ = false;
}

void HintGuide::Ask(PuzzleMaker& board) {
    if (!tables_ || tables_->puzzle().width() != board.GridWidth() || tables_->puzzle().height() != board.GridHeight())
        tables_ = std::make_shared<const solver::BoardTables>(PuzzleOf(board), solver::kHintPerimeterPositions);
    const solver::Position now = MovingOf(board);
    if (tables_->puzzle().Solved(now)) return;
    if (!way_.empty() && now == wayFrom_)
        Show(board);
    else if (!search_)
        StartSearch(board);
}

void HintGuide::StartSearch(PuzzleMaker& board, int attempt) {
    searchedFrom_ = MovingOf(board);
    attempt_ = attempt;
    failed_ = false;
    search_ = std::make_unique<solver::Search>(tables_, searchedFrom_, solver::HintBudget(attempt));
}

void HintGuide::Frame(PuzzleMaker& board, float time) {
    if (!tables_) return;
    const solver::Puzzle* puzzle_ = &tables_->puzzle();
    const solver::Position now = MovingOf(board);
    if (failed_ && now != searchedFrom_) failed_ = false;  // "no hint" was for another position
    if (!way_.empty() && now != wayFrom_) {
        // The marked square turned: the way goes on from there. Anything else leaves it.
        solver::Position followed = wayFrom_;
        puzzle_->Turn(followed, puzzle_->SquareAt(way_.back()));
        if (now == followed) {
            way_.pop_back();
            wayFrom_ = now;
        } else {
            way_.clear();
        }
        Hide();
    }
    if (search_ && search_->Step(solver::kHintPositionsPerFrame)) {
        const solver::Solution found = search_->Result();
        search_.reset();
        if (now != searchedFrom_) {
            if (!puzzle_->Solved(now)) StartSearch(board);  // the board moved on meanwhile: again from here
        } else if (found.found && !found.moves.empty()) {
            way_.assign(found.moves.rbegin(), found.moves.rend());
            wayFrom_ = now;
            Show(board);
        } else if (attempt_ + 1 < solver::kHintTries) {
            StartSearch(board, attempt_ + 1);
        } else {
            failed_ = true;
        }
    }
    if (MeshRenderer* ring = ring_.get(); ring && shown_) {
        const float scale = kRingScale * (1 + kPulseAmount * SineCosine(kPulseSpeed * time).sin);
        ring->object().localScale = {scale, scale, scale};
        ring->material.color = RingColor();
    }
}

void HintGuide::Show(PuzzleMaker& board) {
    const board::Cell square = way_.back();
    shown_ = Shown{square, static_cast<int>(way_.size())};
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
