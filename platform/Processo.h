#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

long IdDoProcessoAtual();

// Waits until the process with this id has ended (true) or prazo has passed (false). An id
// that names no process counts as ended.
bool EsperarFimDoProcesso(long id, std::chrono::milliseconds prazo);

// A program started by this process, away from its console and standard streams. Destroying
// it leaves the program running; only Encerrar ends it.
class TProcessoIniciado {
public:
    // Throws std::runtime_error when programa cannot be started.
    TProcessoIniciado(const std::filesystem::path& programa,
                      const std::vector<std::string>& argumentos);
    ~TProcessoIniciado();
    TProcessoIniciado(const TProcessoIniciado&) = delete;
    TProcessoIniciado& operator=(const TProcessoIniciado&) = delete;

    long Id() const;
    // True once it has ended, waiting up to espera for that.
    bool Terminou(std::chrono::milliseconds espera);
    // Ends it at once and waits until it has.
    void Encerrar();

private:
    struct TEstado;
    std::unique_ptr<TEstado> FEstado;
};
