#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the command cannot take. The message names the argument ("opção
// desconhecida: --mdoe"); it is printed before the usage and the program exits 2.
class TErroDeUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "--opcao=valor" as "--opcao" "valor"; everything else as typed.
std::vector<std::string> SepararValores(const std::vector<std::string>& argumentos);

// -h or --help where an option goes, of SepararValores' list: an option's value is taken as
// the value (`--folder -h` names a folder), as the commands read it.
bool PedeAjuda(const std::vector<std::string>& argumentos);

// Throws TErroDeUso naming an option given twice; --match alone takes keys more than once.
void RecusarRepetidas(const std::vector<std::string>& argumentos);

// The value after argumentos[i], which i then points at; throws when there is none.
const std::string& ValorDaOpcao(const std::vector<std::string>& argumentos, std::size_t& i);

// The value of --repo at argumentos[i], owner/name as KORVANE_REPO takes it; a malformed one
// throws TErroDeUso rather than falling back to the default repository.
std::string LerRepositorio(const std::vector<std::string>& argumentos, std::size_t& i);

[[noreturn]] void RecusarOpcao(const std::string& opcao);
