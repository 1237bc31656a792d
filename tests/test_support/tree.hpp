#pragma once
// A fake file tree (a /proc, a /sys folder) in a temporary folder: files are
// written with their parent folders, links made as asked.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "test_support/temp_folder.hpp"

namespace quenlo::test_support {

class Tree {
  public:
    // Writes `text` to `relative`, making its folders.
    Tree& file(const std::filesystem::path& relative, std::string_view text) {
        const auto at = root_.path() / relative;
        std::filesystem::create_directories(at.parent_path());
        std::ofstream(at, std::ios::binary) << text;
        return *this;
    }
    Tree& folder(const std::filesystem::path& relative) {
        std::filesystem::create_directories(root_.path() / relative);
        return *this;
    }
    Tree& link(const std::filesystem::path& relative, const std::filesystem::path& target) {
        const auto at = root_.path() / relative;
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_symlink(target, at);
        return *this;
    }
    const std::filesystem::path& path() const { return root_.path(); }
    std::string text() const { return root_.path().string(); }
    std::string operator/(std::string_view relative) const {
        return (root_.path() / relative).string();
    }

  private:
    TempFolder root_;
};

}  // namespace quenlo::test_support
