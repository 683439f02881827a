// A copyable callable holder, lighter than std::function in code: one table of three plain
// functions per stored type, where std::function makes a class with nine virtual members.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace qv {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
public:
    Function() = default;
    Function(std::nullptr_t) {}  // NOLINT: as std::function, null converts to an empty one
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Function(F&& f)  // NOLINT: as std::function, any callable converts
        : target_(new std::decay_t<F>(std::forward<F>(f))), ops_(&kOps<std::decay_t<F>>) {}
    Function(const Function& other) : target_(other.ops_ ? other.ops_->copy(other.target_) : nullptr), ops_(other.ops_) {}
    Function(Function&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), ops_(std::exchange(other.ops_, nullptr)) {}
    Function& operator=(Function other) noexcept {
        std::swap(target_, other.target_);
        std::swap(ops_, other.ops_);
        return *this;
    }
    ~Function() {
        if (ops_) ops_->destroy(target_);
    }

    explicit operator bool() const { return ops_ != nullptr; }
    friend bool operator==(const Function& f, std::nullptr_t) { return !f; }

    // Calling an empty one is a programming error, and stops the program as std::function would
    // without exceptions.
    R operator()(Args... args) const {
        if (!ops_) std::abort();
        return ops_->call(target_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void* (*copy)(const void*);
        void (*destroy)(void*);
    };
    template <class F>
    static constexpr Ops kOps{
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](const void* f) -> void* { return new F(*static_cast<const F*>(f)); },
        [](void* f) { delete static_cast<F*>(f); }};

    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace qv
