#pragma once
#include <filesystem>
#include <string>

namespace stin {

// A fresh folder for one headless run's progress database, removed with its contents afterwards.
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    // Empty when no folder could be made (logged): the run then keeps progress in memory.
    std::string path() const;

private:
    std::filesystem::path m_dir;
};

}  // namespace stin
