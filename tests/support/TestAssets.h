// A throw-away assets folder for tests: write scenes, prefabs and data files, and the
// platform reads from it until the object goes away.
#pragma once
#include <string>

namespace gn::test {

class TestAssets {
public:
    TestAssets();
    ~TestAssets();
    // Copies every asset of the game in, to be changed by Write: the game as shipped
    // with one record more or one file broken.
    void CopyGameAssets();
    // Writes <root>/<relativePath> (folders are created).
    void Write(const std::string& relativePath, const std::string& text);
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::string previous_;
};

}  // namespace gn::test
