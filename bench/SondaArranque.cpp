// A probe that Qt loads into a program at its start when Arranque_bench asks for it
// (QT_PLUGIN_PATH to its folder, QT_QPA_GENERIC_PLUGINS=sondaarranque), so the designer
// and the bare window are timed by the same code and neither carries a hook of its own.
// It writes two moments of the steady clock, in nanoseconds, to the standard output:
// "volta" at the first turn of the event loop and "pintura" once the first paint of a
// shown window has been drawn; then it ends the program at once, before any clean-up.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class TSonda : public QObject {
public:
    TSonda()
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { Marcar("volta"); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!FPintura && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* janela = static_cast<QWidget*>(watched)->window();
            if (janela->isVisible() && janela->windowType() == Qt::Window) {
                FPintura = true;
                // Runs once the paint in progress, and the flush that ends it, are done.
                QMetaObject::invokeMethod(
                    this, [this] { Marcar("pintura"); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void Marcar(const char* momento)
    {
        const auto agora = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%s %lld\n", momento,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count()));
        if (++FMarcados == 2) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }

    bool FPintura = false;
    int FMarcados = 0;
};

} // namespace

class TPluginSonda : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SondaArranque.json")
public:
    QObject* create(const QString& /*key*/, const QString& /*parameters*/) override { return new TSonda; }
};

#include "SondaArranque.moc"
