# Sourced by scripts/prerequisites.sh and scripts/lint.sh: the one LLVM release whose clang-format
# and clang-tidy check the tree. Their output differs between releases, so the version is pinned
# here and nowhere else; Debian 12 packages it as clang-format-19, clang-tidy-19 and clang-19.
LINT_LLVM_VERSION=19
