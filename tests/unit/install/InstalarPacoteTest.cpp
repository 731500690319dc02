/*
 * Tests for installing a downloaded package into a mode's folder and for the backup taken of the
 * mode's executable. ExecutavelDoModo gives the executable a mode installs, if any, and
 * NomeDaCopiaDeSeguranca stamps its backup name with local time. The fixture starts each test with
 * Tervalo.exe holding "velho". Instalar runs InstalarPacote at the fixed time kQuando and returns
 * the error text, empty on success. The tests cover zip and exe packages, packages refused before
 * any backup, the folder lock, and a child killed mid-install whose work the next install undoes.
 * They also cover failed extraction and a TCopiaDeSeguranca that cannot be handed back.
 */
#include "install/InstalarPacote.h"
#include "install/TCopiaDeSeguranca.h"
#include "install/TravaDaInstalacao.h"
#include "platform/TTravaExclusiva.h"
#include "tests/support/ArquivosDeTeste.h"
#include "tests/support/TPastaTemporaria.h"
#include "tests/support/ZipDeTeste.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using TLista = std::vector<std::string>;

// Builds a time from local calendar fields. The month is given from 1 and shifted to tm_mon's
// count from 0. tm_isdst = -1 lets mktime decide daylight saving, so names stamped from it show
// exactly these fields.
std::chrono::system_clock::time_point HoraLocal(int ano, int mes, int dia, int hora, int minuto,
                                                int segundo) {
    std::tm campos{};
    campos.tm_year = ano - 1900;
    campos.tm_mon = mes - 1;
    campos.tm_mday = dia;
    campos.tm_hour = hora;
    campos.tm_min = minuto;
    campos.tm_sec = segundo;
    campos.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&campos));
}

// 2026-12-16 09:30:15 local, which is the stamp that kCopia carries.
const auto kQuando = HoraLocal(2026, 12, 16, 9, 30, 15);
const std::string kCopia = "Tervalo_20261216_093015.exe";

TEST(CopiaDeSeguranca, NomePorModoComHoraLocal) {
    // Single-digit fields are zero-padded in the name: 2026-01-02 03:04:05 becomes
    // 20260102_030405.
    const auto cedo = HoraLocal(2026, 1, 2, 3, 4, 5);
    ASSERT_TRUE(ExecutavelDoModo(TAppMode::amSistema));
    ASSERT_TRUE(ExecutavelDoModo(TAppMode::amComandas));
    EXPECT_EQ(ExecutavelDoModo(TAppMode::amSistema)->Nome, "Tervalo.exe");
    EXPECT_EQ(NomeDaCopiaDeSeguranca(*ExecutavelDoModo(TAppMode::amSistema), cedo),
              "Tervalo_20260102_030405.exe");
    EXPECT_EQ(ExecutavelDoModo(TAppMode::amComandas)->Nome, "Server.exe");
    EXPECT_EQ(NomeDaCopiaDeSeguranca(*ExecutavelDoModo(TAppMode::amComandas), kQuando),
              "Server_20261216_093015.exe");
    // These modes have no executable, so there is nothing to back up or restore.
    for (const auto modo : {TAppMode::amInstaladores, TAppMode::amDrivers, TAppMode::amAddons}) {
        EXPECT_FALSE(ExecutavelDoModo(modo));
    }
}

class InstalarPacoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Pasta);
        std::filesystem::create_directories(Temp);
        Escrever(Pasta / "Tervalo.exe", "velho");
    }

    // The mode defaults to amSistema, whose executable is Tervalo.exe.
    std::string Instalar(const std::filesystem::path& pacote, TAppMode modo = TAppMode::amSistema) {
        return ErroDe([&] { InstalarPacote(Pasta, pacote, modo, kQuando); });
    }

    TPastaTemporaria Raiz;
    std::filesystem::path Pasta = Raiz.Caminho() / "Tervalo";
    std::filesystem::path Temp = Raiz.Caminho() / "temp";
};

TEST_F(InstalarPacoteTest, ZipDoSistemaGuardaOExecutavelEExtrai) {
    // Both spellings are tested because the extension is matched without regard to case.
    for (const char* nome : {"erp_update.zip", "erp_update.ZIP"}) {
        SCOPED_TRACE(nome);
        // Each round starts from a fresh folder, since the previous round left a backup with the
        // same stamp.
        std::filesystem::remove_all(Pasta);
        std::filesystem::create_directory(Pasta);
        Escrever(Pasta / "Tervalo.exe", "velho");
        CriarZip(Temp / nome, {{"Tervalo.exe", "novo"}, {"dados/tabela.db", "tabela"}});

        EXPECT_EQ(Instalar(Temp / nome), "");

        // The old executable survives only as kCopia, next to the extracted files.
        EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", kCopia, "dados/", "dados/tabela.db"}));
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "novo");
        EXPECT_EQ(Ler(Pasta / kCopia), "velho");
    }
}

TEST_F(InstalarPacoteTest, ExeDeComandasViraServerEmPastaNova) {
    // Neither "nova" nor "Comandas" exists yet, so the install must create the folder.
    Pasta = Raiz.Caminho() / "nova" / "Comandas";
    Escrever(Temp / "erp_update.exe", "servidor");

    EXPECT_EQ(Instalar(Temp / "erp_update.exe", TAppMode::amComandas), "");

    // An exe package is copied in under the mode's executable name; the downloaded file is left in
    // place.
    EXPECT_EQ(Listar(Pasta), TLista{"Server.exe"});
    EXPECT_EQ(Ler(Pasta / "Server.exe"), "servidor");
    EXPECT_EQ(Ler(Temp / "erp_update.exe"), "servidor");
}

TEST_F(InstalarPacoteTest, PastaQueNaoPodeSerCriadaTemErroProprio) {
    Escrever(Raiz.Caminho() / "arquivo", "");
    // "arquivo" is a regular file, so no folder can be created beneath it.
    Pasta = Raiz.Caminho() / "arquivo" / "Tervalo";
    Escrever(Temp / "erp_update.exe", "servidor");
    try {
        InstalarPacote(Pasta, Temp / "erp_update.exe", TAppMode::amSistema, kQuando);
        ADD_FAILURE() << "instalou";
    } catch (const TPastaNaoCriada& erro) {
        // The failure carries its own type, which is turned back into the user's text through
        // FalhaDe and TextoDaFalha.
        EXPECT_EQ(TextoDaFalha(FalhaDe(erro)), "Não foi possível criar a pasta: " + Pasta.string());
    }
}

TEST_F(InstalarPacoteTest, NomeDaCopiaOcupadoNaoMudaNada) {
    // The backup name for kQuando is already taken, so the install refuses before extracting
    // anything, leia.txt included.
    Escrever(Pasta / kCopia, "anterior");
    CriarZip(Temp / "erp_update.zip", {{"Tervalo.exe", "novo"}, {"leia.txt", "leia"}});

    EXPECT_EQ(Instalar(Temp / "erp_update.zip"),
              "A cópia de segurança " + std::string(kCopia) +
                  " já existe (duas instalações no mesmo segundo); tente de novo.");

    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", kCopia}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    EXPECT_EQ(Ler(Pasta / kCopia), "anterior");
}

TEST_F(InstalarPacoteTest, NomeDaCopiaTomadoPorUmLinkNaoESubstituido) {
    // A dangling link: the check looks through it and sees nothing; the rename must not replace it.
    std::filesystem::create_symlink(Raiz.Caminho() / "nada", Pasta / kCopia);

    // The backup object is built directly, without an install, so only its name check is
    // exercised.
    EXPECT_EQ(ErroDe([&] { TCopiaDeSeguranca copia(Pasta / "Tervalo.exe", Pasta / kCopia); }),
              "A cópia de segurança " + std::string(kCopia) +
                  " já existe (duas instalações no mesmo segundo); tente de novo.");

    // symlink_status looks at the link itself, which must still be there.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Pasta / kCopia)));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
}

struct TCasoDePacoteRecusado {
    std::string Nome;
    std::vector<TEntradaDeTeste> Zip;  // empty: the file holds plain text
    // When false, no file is created at all.
    bool Existe;
    std::string Erro;
};

// Every case must fail before the backup is made: the folder keeps only the old executable, and
// the traversing entry writes nothing above the root.
TEST_F(InstalarPacoteTest, PacoteRecusadoAntesDaCopiaDeSeguranca) {
    const std::vector<TCasoDePacoteRecusado> casos = {
        {"erp_update.zip", {}, false, "Arquivo baixado não encontrado."},
        {"erp_update.rar", {}, true, "Formato de pacote não suportado: .rar"},
        {"erp_update.zip", {}, true, "Arquivo ZIP inválido."},
        {"erp_update.zip",
         {{"Tervalo.exe", "novo"}, {"../fora.txt", "x"}},
         true,
         "O ZIP contém uma entrada que sai da pasta: ../fora.txt"},
        {"erp_update.zip",
         {{"Tervalo.exe", "novo"}, {kCopia, "do pacote"}},
         true,
         "Pacote inválido: contém " + kCopia + ", o nome da cópia de segurança de Tervalo.exe."},
        {"erp_update.zip",
         {{"Tervalo.exe", "novo"}, {"tervalo_20261216_093015.EXE/", ""}},
         true,
         "Pacote inválido: contém " + kCopia + ", o nome da cópia de segurança de Tervalo.exe."},
        {"erp_update.zip",
         {{"Tervalo.exe", "novo"}, {std::string(300, 'n') + ".txt", "x"}},
         true,
         "Falha ao extrair " + std::string(300, 'n') +
             ".txt: " + TextoDaFalhaDoSistema(std::make_error_code(std::errc::filename_too_long))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Erro);
        std::filesystem::remove_all(Temp);
        std::filesystem::create_directory(Temp);
        // Empty branch on purpose: the package stays absent for the "not found" case.
        if (!caso.Existe) {
        } else if (caso.Zip.empty()) {
            Escrever(Temp / caso.Nome, "não sou um zip");
        } else {
            CriarZip(Temp / caso.Nome, caso.Zip);
        }

        EXPECT_EQ(Instalar(Temp / caso.Nome), caso.Erro);

        EXPECT_EQ(Listar(Pasta), TLista{"Tervalo.exe"});
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
        EXPECT_FALSE(std::filesystem::exists(Raiz.Caminho() / "fora.txt"));
    }
}

TEST_F(InstalarPacoteTest, OutraInstalacaoNaPastaNaoMudaNada) {
    CriarZip(Temp / "erp_update.zip", {{"Tervalo.exe", "novo"}});
    {
        // While the lock is held the install is refused and the executable untouched; the second
        // install after the block shows the refusal left nothing in the way.
        const auto outra = TravarPasta(Pasta);
        EXPECT_EQ(Instalar(Temp / "erp_update.zip"),
                  "Outra instalação está em andamento nesta pasta: " + Pasta.string() +
                      ". Aguarde o fim dela e tente de novo.");
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    }
    EXPECT_EQ(Instalar(Temp / "erp_update.zip"), "");
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", kCopia}));
}

// A child installs a package of many files and is killed at one step; the next installation
// into the folder (here one whose package is missing, so it stops right after recovering)
// must leave the folder exactly as it was before the killed one, with nothing of ours in it.
TEST_F(InstalarPacoteTest, InstalacaoMortaEmQualquerPassoEDesfeitaPelaProxima) {
    namespace fs = std::filesystem;
    // 3001 entries make the install slow enough for the watcher to see each step before it ends.
    std::vector<TEntradaDeTeste> entradas{{"Tervalo.exe", "novo"}};
    for (int i = 0; i < 3000; ++i) {
        entradas.push_back({"dados/" + std::to_string(i) + ".txt", "novo " + std::to_string(i)});
    }
    CriarZip(Temp / "erp_update.zip", entradas);
    // The swap has started once any sampled file, every hundredth, in the folder itself reads
    // "novo".
    const auto algumNovoNoLugar = [&] {
        for (int i = 0; i < 3000; i += 100) {
            // Read as it may be renamed away under us.
            std::ifstream arquivo(Pasta / "dados" / (std::to_string(i) + ".txt"));
            std::string conteudo;
            if (std::getline(arquivo, conteudo) && conteudo.starts_with("novo")) {
                return true;
            }
        }
        return false;
    };
    // Extraction is under way once a folder starting with ".korvane-" in the installation folder
    // holds novos/dados/100.txt. The error_code forms keep the child's creating and removing of
    // files from throwing here.
    const auto preparando = [&] {
        std::error_code erro;
        for (fs::directory_iterator item(Pasta, erro), fim; !erro && item != fim;
             item.increment(erro)) {
            if (item->path().filename().string().starts_with(".korvane-") &&
                fs::exists(item->path() / "novos" / "dados" / "100.txt", erro)) {
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* Passo;
        std::function<bool()> Matar;
    } casos[] = {
        {"no meio da extração", preparando},
        {"logo após a cópia de segurança", [&] { return fs::exists(Pasta / kCopia); }},
        {"no meio da troca dos arquivos", algumNovoNoLugar},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Passo);
        // Only even-numbered data files exist beforehand, so the package both replaces files and
        // adds new ones, and recovery must undo both kinds.
        fs::remove_all(Pasta);
        fs::create_directories(Pasta / "dados");
        Escrever(Pasta / "Tervalo.exe", "velho");
        for (int i = 0; i < 3000; i += 2) {
            Escrever(Pasta / "dados" / (std::to_string(i) + ".txt"), "velho");
        }
        const TLista antes = Listar(Pasta);

        // The child swallows any install error and ends with _exit, so only the kill can make it
        // end by a signal.
        const pid_t filho = fork();
        if (filho == 0) {
            try {
                InstalarPacote(Pasta, Temp / "erp_update.zip", TAppMode::amSistema, kQuando);
            } catch (...) {
            }
            _exit(0);
        }
        ASSERT_GT(filho, 0);
        // Busy-waits until the chosen step is seen, giving up after 60 seconds.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!caso.Matar() && std::chrono::steady_clock::now() < limite) {
        }
        kill(filho, SIGKILL);
        int estado = 0;
        waitpid(filho, &estado, 0);
        // If the install finished before the step was seen, the child exited normally and this
        // check fails.
        EXPECT_TRUE(WIFSIGNALED(estado)) << "the child ended before the kill";

        // The package is missing, so this install does nothing but recover, then stops. The folder
        // must then equal the snapshot taken before the killed install.
        EXPECT_EQ(Instalar(Temp / "nao-existe.zip"), "Arquivo baixado não encontrado.");
        EXPECT_EQ(Listar(Pasta), antes);
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
        EXPECT_EQ(Ler(Pasta / "dados" / "10.txt"), "velho");
    }
}

TEST_F(InstalarPacoteTest, ExtracaoQueFalhaDevolveOExecutavel) {
    // A non-empty folder where the archive has a file cannot be replaced.
    std::filesystem::create_directory(Pasta / "leia.txt");
    Escrever(Pasta / "leia.txt" / "dentro", "");
    CriarZip(Temp / "erp_update.zip", {{"Tervalo.exe", "novo"}, {"leia.txt", "leia"}});

    // The failure names the entry that could not be placed.
    EXPECT_NE(Instalar(Temp / "erp_update.zip").find("leia.txt"), std::string::npos);

    // The executable was backed up and then handed back, and the blocking folder is left as it
    // was.
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "leia.txt/", "leia.txt/dentro"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
}

TEST_F(InstalarPacoteTest, ModoSemExecutavelExtraiZipMasNaoCopiaExe) {
    CriarZip(Temp / "erp_update.zip", {{"driver.inf", "driver"}});
    Escrever(Temp / "erp_update.exe", "instalador");

    // Drivers mode extracts a zip without touching Tervalo.exe, and no backup appears.
    EXPECT_EQ(Instalar(Temp / "erp_update.zip", TAppMode::amDrivers), "");
    // An exe package is refused in this mode, since there is no executable to install it as.
    EXPECT_NE(Instalar(Temp / "erp_update.exe", TAppMode::amDrivers), "");

    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "driver.inf"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
}

struct TCasoSemExecutavel {
    std::string Nome;
    TAppMode Modo;
    std::vector<TEntradaDeTeste> Zip;
    std::string Erro;
};

TEST_F(InstalarPacoteTest, ZipSemOExecutavelDoModoNaoTocaEmNada) {
    const std::string semTervalo = "Pacote inválido: não contém Tervalo.exe.";
    // Only an exact regular file at the top of the archive counts. A folder, a subfolder entry, a
    // trailing dot or space, and the shortcut case are all refused.
    const std::vector<TCasoSemExecutavel> casos = {
        {"só outros arquivos", TAppMode::amSistema, {{"leia.txt", "x"}}, semTervalo},
        {"Tervalo.exe como pasta", TAppMode::amSistema, {{"Tervalo.exe/", ""}}, semTervalo},
        {"Tervalo.exe numa subpasta", TAppMode::amSistema, {{"bin/Tervalo.exe", "x"}}, semTervalo},
        {"Tervalo.exe.", TAppMode::amSistema, {{"Tervalo.exe.", "x"}}, semTervalo},
        {"Tervalo.exe com espaço", TAppMode::amSistema, {{"Tervalo.exe ", "x"}}, semTervalo},
        {"Tervalo.exe como atalho",
         TAppMode::amSistema,
         {{"Tervalo.exe", "", "leia.txt"}, {"leia.txt", "x"}},
         "O ZIP contém uma entrada que não é arquivo nem pasta: Tervalo.exe"},
        {"comandas sem Server.exe",
         TAppMode::amComandas,
         {{"Tervalo.exe", "x"}},
         "Pacote inválido: não contém Server.exe."},
    };
    // Both executables are present, so every case can check that neither was touched.
    Escrever(Pasta / "Server.exe", "servidor");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        CriarZip(Temp / "erp_update.zip", caso.Zip);

        EXPECT_EQ(Instalar(Temp / "erp_update.zip", caso.Modo), caso.Erro);

        EXPECT_EQ(Listar(Pasta), (TLista{"Server.exe", "Tervalo.exe"}));
        EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    }
}

TEST_F(InstalarPacoteTest, ZipVazioNaoTocaEmNada) {
    // An archive with no entries is refused like one missing the executable.
    CriarZip(Temp / "erp_update.zip", {});
    EXPECT_EQ(Instalar(Temp / "erp_update.zip"), "Pacote inválido: não contém Tervalo.exe.");
    EXPECT_EQ(Listar(Pasta), TLista{"Tervalo.exe"});
}

TEST_F(InstalarPacoteTest, EntradaDanificadaNoFimDeixaTodosOsArquivosAntigos) {
    Escrever(Pasta / "keep.txt", "velho");
    // The last entry is 100000 bytes with one bit of its stored checksum flipped, so only reading
    // it to the end shows the damage.
    TEntradaCrua danificada = EntradaCrua("dados.bin", std::string(100'000, 'd'));
    danificada.Crc ^= 1;
    CriarZipCru(Temp / "erp_update.zip",
                {EntradaCrua("Tervalo.exe", "novo"), EntradaCrua("keep.txt", "novo"), danificada});

    EXPECT_TRUE(Instalar(Temp / "erp_update.zip").starts_with("Falha ao extrair dados.bin: "));

    // Even keep.txt, which comes before the damaged entry, keeps its old content: no file is
    // replaced until every entry has been extracted.
    EXPECT_EQ(Listar(Pasta), (TLista{"Tervalo.exe", "keep.txt"}));
    EXPECT_EQ(Ler(Pasta / "Tervalo.exe"), "velho");
    EXPECT_EQ(Ler(Pasta / "keep.txt"), "velho");
}

TEST_F(InstalarPacoteTest, CopiaQueNaoVoltaEInformada) {
    const auto principal = Pasta / "Tervalo.exe";
    // Built directly: Tervalo.exe now sits at kCopia.
    TCopiaDeSeguranca copia(principal, Pasta / kCopia);
    // Something now sits at the executable's name that a rename cannot replace.
    std::filesystem::create_directory(principal);
    Escrever(principal / "dentro", "");

    // Devolver is given the original failure and must add that the restore failed.
    const std::string erro =
        ErroDe([&] { copia.Devolver(Falha(TCodigoDaFalha::Detalhe, {"Falha ao extrair x."})); });

    // The message keeps the original failure first, then names the executable and the backup it
    // could not be restored from.
    EXPECT_TRUE(
        erro.starts_with("Falha ao extrair x. Não foi possível restaurar Tervalo.exe a "
                         "partir de " +
                         kCopia + " ("))
        << erro;
    // The backup is kept so the old executable is not lost.
    EXPECT_EQ(Ler(Pasta / kCopia), "velho");
}

}  // namespace
