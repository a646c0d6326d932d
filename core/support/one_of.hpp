#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace trelvane::support {

// The shape of every module's error type. Each kind of failure is a struct holding only its own
// typed payload; the kinds are declared in one record together with `Payload`, the variant of all
// of them, and the error type derives from `OneOf` over that record, so the kinds are named through
// it (`ScanError::OutsideRoot`), an error is made from one of them, `is<K>()` tells the kind and
// `get<K>()` reads its payload. The error type adds one `message()` that renders it as one line of
// text without a line break; callers put their own words before it.
//
//     struct ScanErrorKinds {
//         struct Discovery { discovery::DiscoveryError error; };
//         struct OutsideRoot { std::filesystem::path path; };
//         using Payload = std::variant<Discovery, OutsideRoot>;
//     };
//     class ScanError : public support::OneOf<ScanErrorKinds> {
//     public:
//         using OneOf::OneOf;
//         [[nodiscard]] std::string message() const;
//     };
//
// Two degenerate cases keep their plain form: an error of a single kind is that kind's struct with
// its `message()` (`facts::FunctionFactError`), and one whose kinds carry neither payload nor text is
// an enumeration (`date::DateError`).
template <typename Kinds>
class OneOf : public Kinds {
public:
    using Payload = typename Kinds::Payload;

    template <typename K>
        requires std::is_constructible_v<Payload, K&&>
    // NOLINTNEXTLINE(google-explicit-constructor): each kind converts to the error it makes
    OneOf(K&& kind) : payload_(std::forward<K>(kind)) {}

    template <typename K>
    [[nodiscard]] bool is() const {
        return std::holds_alternative<K>(payload_);
    }
    // The payload of kind K; the error must be of that kind.
    template <typename K>
    [[nodiscard]] const K& get() const {
        return std::get<K>(payload_);
    }
    [[nodiscard]] const Payload& payload() const { return payload_; }

private:
    Payload payload_;
};

// One callable made of several lambdas, for visiting a payload.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace trelvane::support
