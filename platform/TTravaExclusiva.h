#pragma once

#include <filesystem>
#include <memory>

// An exclusive lock on a small file of its own, held until destruction, which removes the
// file. The system drops the lock when the process ends, however it ends, so a killed
// installation never leaves a folder locked; the file it leaves is taken over next time.
class TTravaExclusiva {
public:
    // Null when another holder has it, in this process or another; throws
    // std::system_error when the file cannot be opened or created.
    static std::unique_ptr<TTravaExclusiva> Tentar(const std::filesystem::path& arquivo);
    ~TTravaExclusiva();
    TTravaExclusiva(const TTravaExclusiva&) = delete;
    TTravaExclusiva& operator=(const TTravaExclusiva&) = delete;

private:
    struct TImpl;
    explicit TTravaExclusiva(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};
