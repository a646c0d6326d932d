#pragma once

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers::ecmascript {

// The hook table for this language; null while the table is not built.
const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::ecmascript
