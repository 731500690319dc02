#include "view/ponte/TPonteUi.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>

struct TPonteUi::TEstado {
    // Recursive: a step that cannot be queued is destroyed at once, under the poster's lock.
    std::recursive_mutex Mutex;
    std::condition_variable_any Mudou;
    QObject* Contexto;  // null once the window is closing
};

namespace {

// Whether a waited-for step ran; a step destroyed unrun (its context deleted with the event
// still queued) also releases the waiting worker.
struct TPasso {
    bool Concluido = false;
    bool Descartado = false;
};

}  // namespace

TPonteUi::TPonteUi(QObject* contexto) : FEstado(std::make_shared<TEstado>()) {
    FEstado->Contexto = contexto;
}

bool TPonteUi::Executar(std::function<void()> passo) const {
    std::unique_lock trava(FEstado->Mutex);
    QObject* const contexto = FEstado->Contexto;
    if (contexto == nullptr) {
        return false;
    }
    if (QThread::currentThread() == contexto->thread()) {
        trava.unlock();
        passo();
        return true;
    }
    auto estado = std::make_shared<TPasso>();
    struct TAvisoAoDestruir {
        std::shared_ptr<TEstado> Ponte;
        std::shared_ptr<TPasso> Passo;
        // Built in place: a temporary's destructor would mark the step dropped at once.
        TAvisoAoDestruir(std::shared_ptr<TEstado> ponte, std::shared_ptr<TPasso> passo)
            : Ponte(std::move(ponte)), Passo(std::move(passo)) {}
        TAvisoAoDestruir(const TAvisoAoDestruir&) = delete;
        TAvisoAoDestruir& operator=(const TAvisoAoDestruir&) = delete;
        ~TAvisoAoDestruir() {
            {
                const std::lock_guard t(Ponte->Mutex);
                Passo->Descartado = !Passo->Concluido;
            }
            Ponte->Mudou.notify_all();
        }
    };
    auto aviso = std::make_shared<TAvisoAoDestruir>(FEstado, estado);
    // Posted under the lock, so Desligar cannot slip in between the check and the post.
    QMetaObject::invokeMethod(
        contexto,
        [aviso, passo = std::move(passo)] {
            {
                const std::lock_guard t(aviso->Ponte->Mutex);
                if (aviso->Ponte->Contexto == nullptr) {
                    return;
                }
            }
            passo();
            {
                const std::lock_guard t(aviso->Ponte->Mutex);
                aviso->Passo->Concluido = true;
            }
            aviso->Ponte->Mudou.notify_all();
        },
        Qt::QueuedConnection);
    aviso.reset();
    FEstado->Mudou.wait(trava, [&] {
        return estado->Concluido || estado->Descartado || FEstado->Contexto == nullptr;
    });
    return estado->Concluido;
}

void TPonteUi::Postar(std::function<void()> passo) const {
    const std::lock_guard trava(FEstado->Mutex);
    if (FEstado->Contexto == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        FEstado->Contexto,
        [ponte = FEstado, passo = std::move(passo)] {
            {
                const std::lock_guard t(ponte->Mutex);
                if (ponte->Contexto == nullptr) {
                    return;
                }
            }
            passo();
        },
        Qt::QueuedConnection);
}

void TPonteUi::Desligar() {
    {
        const std::lock_guard trava(FEstado->Mutex);
        FEstado->Contexto = nullptr;
    }
    FEstado->Mudou.notify_all();
}
