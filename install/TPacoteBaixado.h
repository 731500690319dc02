#pragma once

#include <filesystem>
#include <memory>

class TArquivoProprio;
class TTravaExclusiva;

// A package its job downloaded and checked, held from the end of its download to its
// installation: its lock, so no other job touches it, and the open file the checks read, which
// the installation reads too. Whatever is put at its name meanwhile is never installed; on
// Windows nobody can even write, rename or delete it while this lives.
class TPacoteBaixado {
public:
    TPacoteBaixado(std::unique_ptr<TTravaExclusiva> trava,
                   std::unique_ptr<TArquivoProprio> arquivo);
    ~TPacoteBaixado();
    TPacoteBaixado(const TPacoteBaixado&) = delete;
    TPacoteBaixado& operator=(const TPacoteBaixado&) = delete;

    const TArquivoProprio& Arquivo() const { return *FArquivo; }

private:
    std::unique_ptr<TTravaExclusiva> FTrava;
    std::unique_ptr<TArquivoProprio> FArquivo;  // closed before the lock goes
};
