// TMain's lesson files: "Открыть", "Сохранить", "Сохранить как" and a file dropped on the window.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "core/lesson/LessonScene.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/lesson/LessonFiles.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/ErrorBox.h"

using namespace kinemor;

namespace {

// The one local file a drop brings, or none.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void TMain::N6Click() {
    const QString path = lessonDialogs_->ChooseOpen(this);
    if (!path.isEmpty()) OpenLesson(path);
}

void TMain::N7Click() {
    const QString path = lessonDialogs_->ChooseSave(this);
    if (!path.isEmpty()) SaveLesson(path);
}

void TMain::N8Click() {
    N7Click();
}

// The file is read and checked whole, and every sprite loaded, before the scene changes: an
// error leaves the scene, the slots, the snapshot and the run as they were.
void TMain::OpenLesson(const QString& path) {
    Guarded([&] {
        const Lesson lesson = ReadLessonFile(path);
        OpenLessonScene(*model_, lesson);
        lessonDialogs_->Used(path, lesson);
        steping_->setText(QString::number(model_->Tempo.Rate));
        findChild<QAction*>(QStringLiteral("N27"))->setChecked(lesson.Trails);
        findChild<QAction*>(QStringLiteral("N28"))->setChecked(lesson.Arrows);
        findChild<QAction*>(QStringLiteral("N32"))->setChecked(lesson.Marks);
        findChild<QAction*>(QStringLiteral("N33"))->setChecked(lesson.KeptRuns);
        if (instruments_) {
            if (lesson.Instruments)
                N30Click();
            else
                instruments_->hide();
        }
    });
}

// Ticks and handlers take turns on the one thread, so the scene is never half a tick on.
void TMain::SaveLesson(const QString& path) {
    Guarded([&] {
        Lesson lesson = LessonOfScene(*model_);
        lesson.Title = lessonDialogs_->TitleFor(path);
        lesson.Description = lessonDialogs_->Description();
        lesson.Trails = findChild<QAction*>(QStringLiteral("N27"))->isChecked();
        lesson.Arrows = findChild<QAction*>(QStringLiteral("N28"))->isChecked();
        lesson.Marks = findChild<QAction*>(QStringLiteral("N32"))->isChecked();
        lesson.KeptRuns = findChild<QAction*>(QStringLiteral("N33"))->isChecked();
        lesson.Instruments = instruments_ && instruments_->isVisible();
        WriteLessonFile(path, lesson);
        lessonDialogs_->Used(path, lesson);
    });
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    if (isEnabled() && !DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenLesson(path);
}
