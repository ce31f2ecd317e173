// A broken authored file: names the file, the object path and the problem.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace gn {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string objectPath, std::string problem)
        : std::runtime_error(file + (objectPath.empty() ? "" : ": " + objectPath) + ": " + problem),
          file_(std::move(file)),
          path_(std::move(objectPath)),
          problem_(std::move(problem)) {}
    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_, path_, problem_;
};

}  // namespace gn
