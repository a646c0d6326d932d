#include "analyzers/python.hpp"

namespace trelvane::analyzers::python {

const LanguageHooks* hooks() { return nullptr; }

}  // namespace trelvane::analyzers::python
