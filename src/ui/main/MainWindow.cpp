// TMain: the main window's controls, its menus and tool bar, the model's host and the
// commands of the menus and tool bar. The transport and the experiments menu have files of their
// own.
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/about/AboutWindow.h"
#include "ui/about/StartupNotice.h"
#include "ui/display/SurfaceView.h"
#include "ui/display/VelocityArrows.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/lesson/LessonFiles.h"
#include "ui/narration/Narration.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"
#include "ui/widgets/EnterPressesButton.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ScreenRoom.h"
#include "ui/widgets/ToolIcons.h"

using namespace kinemor;

namespace {

constexpr int ClientWidth = MainClientSize.width();
constexpr int ClientHeight = MainClientSize.height();

QPushButton* MakeButton(QWidget* parent, const char* name, QRect place, const QString& hint) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    EnterPressesButton::Install(b);
    return b;
}

// A fixed gap in the tool bar with an etched line in its middle.
QWidget* ToolSeparator(const char* name, int width) {
    auto* gap = new QFrame;
    gap->setObjectName(QString::fromLatin1(name));
    gap->setFixedSize(width, 22);
    auto* line = new QFrame(gap);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(width / 2 - 1, 1, 2, 20);
    return gap;
}

} // namespace

TMain::TMain(RandomSource& random, TimeOfDay& clock)
    : QMainWindow(nullptr), random_(random), clock_(clock),
      model_(std::make_unique<Model>(host_, random)),
      lessonDialogs_(std::make_unique<LessonDialogs>()) {
    host_.Attach(&model_->Scene);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Кинемор"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // A lesson file dropped from the file manager opens.
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    BuildMenu();
    BuildToolBar(client);

    image1_ = new SurfaceView(host_.Surface(), client);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(4, 30, SurfaceWidth, SurfaceHeight);

    BuildControlPanel(client);

    groupBox1_ = new QGroupBox(QStringLiteral("Свойства Объектов"), client);
    groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    groupBox1_->setGeometry(369, 152, 248, 232);
    panel_ = new PropertyPanel(groupBox1_, *model_, maskTime_, play_, [this] { DrawScene(); });
    // The views in the order they show a change: the panel first, as the user's eye goes.
    views_.Register(*panel_);
    views_.Register(*image1_);
    // The views that show the chosen body hear of the choice after the panel has shown it.
    connect(panel_->Selector(), &QComboBox::activated, this,
            [this] { views_.EntryChosen(*model_); });

    BuildStatusBar(client);

    playOnTimer_ = new QTimer(this);
    playTimerAdapter_ = std::make_unique<PlayTimer>(*playOnTimer_);
    playOnTimer_->setObjectName(QStringLiteral("Play_On_Timer"));
    playOnTimer_->setInterval(FirstTickInterval);
    connect(playOnTimer_, &QTimer::timeout, this, &TMain::Play_On_TimerTimer);
    startLogo_ = new QTimer(this);
    startLogo_->setObjectName(QStringLiteral("StartLogo"));
    startLogo_->setInterval(50);
    connect(startLogo_, &QTimer::timeout, this, &TMain::StartLogoTimer);
    startLogo_->start();

    // The Escape key presses the window's first cancel button, Stop.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EscapeStop"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (isEnabled() && stop_->isEnabled()) stop_->click();
    });

    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TMain::~TMain() = default;

void TMain::SetInstruments(TFormInstruments* instruments) {
    if (instruments_) views_.Leave(*instruments_);
    instruments_ = instruments;
    if (instruments_) {
        views_.Register(*instruments_);
        instruments_->FollowMarks(&runMarks_);
    }
}

void TMain::SetForms(TFormV* formV, TFormAbout* formAbout, TFormLogo* formLogo) {
    formV_ = formV;
    formAbout_ = formAbout;
    formLogo_ = formLogo;
    panel_->SetVectorEditor(formV);
}

void TMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setIconVisibleInMenu(false);
        return a;
    };
    auto title = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        return m;
    };

    // The snapshot's two commands have no menu item: two tool buttons each raise them.
    const auto command = [this](const char* name, const QString& text, void (TMain::*run)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    saveSnapshot_ = command("SaveSnapshot", QStringLiteral("Сохранить"), &TMain::SaveSnapshot);
    loadSnapshot_ = command("LoadSnapshot", QStringLiteral("Открыть"), &TMain::LoadSnapshot);

    QMenu* n1 = title("N1", QStringLiteral("Фаил"));
    item(n1, "N5", QStringLiteral("Новый"));
    connect(item(n1, "N6", QStringLiteral("Открыть")), &QAction::triggered, this, &TMain::N6Click);
    connect(item(n1, "N7", QStringLiteral("Сохранить")), &QAction::triggered, this,
            &TMain::N7Click);
    connect(item(n1, "N8", QStringLiteral("Сохранить как")), &QAction::triggered, this,
            &TMain::N8Click);
    n1->addSeparator()->setObjectName(QStringLiteral("N14"));
    connect(item(n1, "N9", QStringLiteral("Выход")), &QAction::triggered, this, &TMain::N9Click);

    QMenu* n2 = title("N2", QStringLiteral("Вставка"));
    n12_ = item(n2, "N12", QStringLiteral("Объект..."));
    connect(n12_, &QAction::triggered, this, &TMain::AddBody);
    item(n2, "N13", QStringLiteral("Поле"));

    n16_ = title("N16", QStringLiteral("Опыты..."));
    connect(n16_, &QMenu::aboutToShow, this, &TMain::N16Click);
    const std::pair<const char*, void (TMain::*)()> items[] = {
        {"N26", &TMain::N26Click}, {"N17", &TMain::N17Click}, {"N18", &TMain::N18Click},
        {"N19", &TMain::N19Click}, {"N20", &TMain::N20Click}, {"N21", &TMain::N21Click},
        {"N22", &TMain::N22Click}, {"N23", &TMain::N23Click}, {"N24", &TMain::N24Click},
        {"N25", &TMain::N25Click}};
    for (const auto& [name, handler] : items) {
        QAction* a = item(n16_, name, QStringLiteral("- Пусто -"));
        connect(a, &QAction::triggered, this, handler);
        experimentItems_ << a;
    }

    // Every item of "Сервис" starts unchecked: with them off the program draws as it always has.
    QMenu* n3 = title("N3", QStringLiteral("Сервис"));
    const auto check = [&](const char* name, const QString& caption, void (TMain::*handler)(bool)) {
        QAction* a = item(n3, name, caption);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, handler);
    };
    check("N27", QStringLiteral("Следы"), &TMain::N27Click);
    check("N28", QStringLiteral("Векторы скорости"), &TMain::N28Click);
    n3->addSeparator()->setObjectName(QStringLiteral("N29"));
    connect(item(n3, "N30", QStringLiteral("Приборы...")), &QAction::triggered, this,
            &TMain::N30Click);
    check("N31", QStringLiteral("Озвучивать опыт"), &TMain::N31Click);
    check("N32", QStringLiteral("Отметки на траектории"), &TMain::N32Click);
    check("N33", QStringLiteral("Сохранять следы прошлых опытов"), &TMain::N33Click);

    QMenu* n4 = title("N4", QStringLiteral("Помощь"));
    item(n4, "N10", QStringLiteral("Помощь"));
    connect(item(n4, "BetaLogo1", QStringLiteral("LogoAboutBeta")), &QAction::triggered, this,
            &TMain::BetaLogo1Click);
    n4->addSeparator()->setObjectName(QStringLiteral("N15"));
    connect(item(n4, "N11", QStringLiteral("О программе ...")), &QAction::triggered, this,
            &TMain::N11Click);
}

void TMain::BuildToolBar(QWidget* client) {
    auto* bar = new QFrame(client);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(0, 0, ClientWidth, 27);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 2, 0, 3);
    row->setSpacing(0);
    auto button = [&](const char* name, int picture, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(25, 22);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setIcon(ToolIcons::Picture(picture));
        b->setToolTip(hint);
        EnterPressesButton::Install(b);
        row->addWidget(b);
        return b;
    };
    button("ToolButton1", 6, {});
    connect(button("ToolButton3", 7, {}), &QToolButton::clicked, this, &TMain::ToolButton3Click);
    connect(button("ToolButton6", 8, QStringLiteral("Save")), &QToolButton::clicked, this,
            &TMain::ToolButton6Click);
    button("ToolButton4", 14, {});
    row->addWidget(ToolSeparator("ToolButton5", 21));
    button("ToolButton7", 1, QStringLiteral("Load"));
    button("ToolButton8", 2, {});
    button("ToolButton2", 0, {});
    row->addWidget(ToolSeparator("ToolButton9", 29));
    connect(button("ToolButton10", 17, {}), &QToolButton::clicked, this, &TMain::ToolButton10Click);
    // Picture index 18 lies past the end of the list: these two show no picture.
    connect(button("ToolButton11", 18, {}), &QToolButton::clicked, this, &TMain::ToolButton11Click);
    connect(button("ToolButton12", 18, {}), &QToolButton::clicked, this, &TMain::ToolButton12Click);
    row->addStretch(1);
}

void TMain::BuildControlPanel(QWidget* client) {
    auto* box = new QGroupBox(client);
    box->setObjectName(QStringLiteral("GroupBox2"));
    box->setGeometry(369, 22, 248, 125);

    auto* title = new QLabel(QStringLiteral("Панель Управления"), box);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(8, 14, 232, 16);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    using ToolIcons::Glyph;
    const QString stepHint = QStringLiteral("Изменить скорость выполнения");
    _step_ = MakeButton(box, "_Step", {16, 49, 38, 21}, stepHint);
    _step_->setIcon(ToolIcons::TransportGlyph(Glyph::StepBack));
    _step_->setIconSize(QSize(24, 12));
    _play_ = MakeButton(box, "_Play", {71, 38, 34, 32}, QStringLiteral("Начать опыт"));
    _play_->setIcon(ToolIcons::TransportGlyph(Glyph::PlayBack));
    stop_ = MakeButton(box, "Stop", {105, 38, 36, 32}, QStringLiteral("Закончит опыт"));
    stop_->setIcon(ToolIcons::TransportGlyph(Glyph::Stop));
    play_ = MakeButton(box, "Play_", {141, 38, 32, 32}, QStringLiteral("Начать опыт"));
    play_->setIcon(ToolIcons::TransportGlyph(Glyph::PlayForward));
    step_ = MakeButton(box, "Step_", {195, 48, 37, 21}, stepHint);
    step_->setIcon(ToolIcons::TransportGlyph(Glyph::StepForward));
    step_->setIconSize(QSize(24, 12));
    pause_ = MakeButton(box, "Pause", {84, 71, 80, 19}, {});
    pause_->setIcon(ToolIcons::TransportGlyph(Glyph::Pause));
    auto* gotoButton =
        MakeButton(box, "_Goto_", {16, 95, 37, 20}, QStringLiteral("Переместиться на время..."));
    gotoButton->setText(QStringLiteral("GoTo"));

    maskTime_ = new QLineEdit(QStringLiteral(" 00:00:00"), box);
    maskTime_->setObjectName(QStringLiteral("MaskTime"));
    maskTime_->setGeometry(89, 93, 69, 24);
    maskTime_->setReadOnly(true);

    steping_ = new QLineEdit(QStringLiteral("0"), box);
    steping_->setObjectName(QStringLiteral("Steping"));
    steping_->setGeometry(207, 93, 23, 24);
    steping_->setToolTip(QStringLiteral("Скорость демонстрации"));

    connect(play_, &QPushButton::clicked, this, &TMain::Play_Click);
    connect(_play_, &QPushButton::clicked, this, &TMain::PlayBackClick);
    connect(stop_, &QPushButton::clicked, this, &TMain::StopClick);
    connect(pause_, &QPushButton::clicked, this, &TMain::PauseClick);
    connect(step_, &QPushButton::clicked, this, &TMain::Step_Click);
    connect(_step_, &QPushButton::clicked, this, &TMain::StepBackClick);
}

void TMain::BuildStatusBar(QWidget* client) {
    auto* bar = new QStatusBar(client);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setGeometry(0, ClientHeight - 17, ClientWidth, 17);
    bar->setSizeGripEnabled(false);
    for (int width : {50, 50, 408}) {
        auto* panel = new QLabel(bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    }
}

// Builds the whole model; runs once, before the other windows exist.
void TMain::FormCreate() {
    // The generator was seeded from the clock when it was made.
    setEnabled(false);
    host_.ClearAndDrawGrid();
    model_->Nature.Init();
    model_->Scene.Init();
    host_.AppendEntry(model_->Nature.Name);
    model_->Menuu.Init(*model_);
    model_->Scene.Add(*model_);
    steping_->setText(QStringLiteral("1"));
    model_->Tempo.Init();
    SaveSlot(*model_, 0);
    model_->Scene.Current = 1;
    NoteChange(*model_);
}

void TMain::FormClose() {
    while (model_->Scene.Count > 0)
        model_->Scene.Delete(*model_, model_->Scene.Count);
}

void TMain::closeEvent(QCloseEvent* event) {
    // While the start-up notice or the vector editor is open the window takes no input: its
    // close box and the window manager's close are refused as well.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    QApplication::quit();
}

void TMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) FormResize();
    // The notice is an ordinary window, not kept on top of others: a click on the disabled
    // main window brings it forward, and the notice, hidden behind it, would leave the program
    // looking hung. The notice comes back above it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && formLogo_ &&
        formLogo_->isVisible()) {
        formLogo_->raise();
        formLogo_->activateWindow();
    }
    QMainWindow::changeEvent(event);
}

// Minimising and restoring change nothing: the window has a fixed size.
void TMain::FormResize() {}

int TMain::ScreenHost::AppendEntry(const std::string& caption) {
    QComboBox* selector = window_.panel_->Selector();
    selector->addItem(QString::fromStdString(caption));
    return selector->count() - 1;
}

void TMain::ScreenHost::RemoveEntry(int index) {
    window_.panel_->Selector()->removeItem(index);
}

void TMain::ScreenHost::SelectEntry(int index) {
    QComboBox* selector = window_.panel_->Selector();
    if (index >= 0 && index < selector->count()) selector->setCurrentIndex(index);
}

void TMain::ScreenHost::ShowObj(int k) {
    window_.panel_->ShowObj(k);
}

void TMain::ScreenHost::ModelChanged() {
    ++window_.modelChanges_;
    window_.RefreshAllViews();
}

void TMain::ScreenHost::SurfaceChanged() {
    window_.image1_->update();
}

void TMain::ScreenHost::SceneReplaced() {
    window_.runMarks_.Reset();
    SurfaceHost::SceneReplaced();
    window_.views_.SceneReplaced(*window_.model_);
}

void TMain::N9Click() {
    close();
}

// A sprite that cannot be loaded leaves the scene as it was and shows the error box.
void TMain::AddBody() {
    Guarded([this] { model_->Scene.Add(*model_); });
}

void TMain::SaveSnapshot() {
    SaveSlot(*model_, 0);
    views_.SnapshotSaved(*model_);
}

void TMain::LoadSnapshot() {
    LoadSlot(*model_, 0);
}

void TMain::StartLogoTimer() {
    startLogo_->stop();
    setEnabled(false);
    if (formLogo_) formLogo_->show();
}

void TMain::BetaLogo1Click() {
    startLogo_->start();
}

// A clip that cannot be opened leaves the window shown with an empty player and shows the box.
void TMain::N11Click() {
    if (formAbout_) Guarded([this] { formAbout_->ShowAndPlay(); });
}

void TMain::N27Click(bool on) {
    host_.SetTrails(on);
}

// The arrows are painted over the shown surface, never into it: unchecked, they are gone.
void TMain::N28Click(bool on) {
    if (!on) {
        image1_->SetOverlay(nullptr);
        return;
    }
    image1_->SetOverlay([this](QPainter& painter) {
        PaintVelocityArrows(painter,
                            VelocityArrows(model_->Scene, model_->SurfaceW, model_->SurfaceH));
    });
}

// Opening the window, or raising it, leaves the run as it is.
void TMain::N30Click() {
    if (instruments_) instruments_->ShowAndRaise();
}

void TMain::N31Click(bool on) {
    if (!narration_) {
        narration_ = std::make_unique<Narration>(*centralWidget(), clock_);
        narration_->FollowMarks(&runMarks_);
        views_.Register(*narration_);
    }
    narration_->SetOn(on, *model_);
}

void TMain::N32Click(bool on) {
    host_.SetMarks(on);
}

void TMain::N33Click(bool on) {
    host_.SetKeeping(on);
}

void TMain::Play_On_TimerTimer() {
    // A command in the room of a tick may start the play timer, which must not start a tick
    // inside this one: the timer is started again when this tick ends.
    if (ticking_) return;
    ticking_ = true;
    struct Ticking {
        bool& On;
        ~Ticking() { On = false; }
    } ticking{ticking_};
    // The sub-steps are watched only for what is on to show them: a watched tick costs more.
    runMarks_.BeforeTick(*model_, host_.MarksOn() || (narration_ && narration_->On()));
    PlayTick(*model_, *playTimerAdapter_, clock_, host_, &room_);
    const std::vector<PathMark>& found = runMarks_.AfterTick(*model_);
    if (!found.empty()) {
        host_.AddMarks(found);
        if (instruments_) instruments_->RefreshOrAddPoint();
    }
    views_.Ticked(*model_);
}
