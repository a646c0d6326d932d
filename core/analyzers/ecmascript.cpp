#include "analyzers/ecmascript.hpp"

namespace trelvane::analyzers::ecmascript {

const LanguageHooks* hooks() { return nullptr; }

}  // namespace trelvane::analyzers::ecmascript
