#include "ui/instruments/InstrumentsWindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/measure/RunMarks.h"
#include "core/measure/SceneFigures.h"
#include "core/model/Model.h"
#include "core/text/FigureText.h"
#include "core/text/NumberText.h"
#include "core/text/SpokenText.h"
#include "ui/instruments/EnergyGraph.h"
#include "ui/instruments/InstrumentsPlacement.h"
#include "ui/widgets/ScreenRoom.h"
#include "ui/widgets/SpokenNames.h"

using namespace kinemor;

namespace {

const QString None = QStringLiteral("—");

QString FigureText(double v) {
    return QString::fromStdString(FormatFigure(v));
}

// A value the property panel shows too, in the panel's characters.
QString FieldText(double v) {
    return QString::fromStdString(TrimmedField(FormatNumber(v)));
}

QLabel* Caption(QWidget* box, const QString& text) {
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("Caption"));
    return label;
}

// What a row's caption says: the quantity, and after a comma the symbol of its unit, which a
// screen reader says as the unit's word. A ratio has neither.
struct Quantity {
    const char16_t* name;
    const char16_t* symbol = nullptr;
    const SpokenUnit* unit = nullptr;

    QString Caption() const {
        const QString text = QString::fromUtf16(name);
        return symbol ? text + QStringLiteral(", ") + QString::fromUtf16(symbol) : text;
    }
};

// A figure of its own row: its caption beside it.
struct ScalarRow {
    int which;
    const char* name;
    Quantity quantity;
};

// The least width of a caption: narrower, the longest ones would wrap into four lines.
constexpr int CaptionWidth = 110;

// The graph's least size: its axes' labels and the lines still read.
constexpr QSize GraphLeast{320, 180};
// A title bar's usual height: a window can be dragged while this much of it is on the screen.
constexpr int TitleBarHeight = 24;
// In the compact form, in the screen's pixels: still readable on a projector.
constexpr QSize CompactGraphLeast{320, 180};

// A vector's row: its caption over the columns of its components.
struct VectorRow {
    const char* name;
    Quantity quantity;
    int first; // the first of its figures: X, Y, Z, then the length where it has one
    bool length;
};

} // namespace

TFormInstruments::TFormInstruments(QWidget* mainWindow, Model& model)
    : QWidget(mainWindow, Qt::Tool), model_(model) {
    setObjectName(QStringLiteral("FormInstruments"));
    setWindowTitle(QStringLiteral("Приборы"));
    setAccessibleName(QStringLiteral("Приборы"));
    // The boxes are laid out by Arrange: in two columns, or in the compact form's tabs.

    // A figure's label: right-aligned, wide enough for "-1.2346e+21" so a changing value does
    // not make the window relayout on every tick.
    const auto figure = [this](QWidget* box, QGridLayout* grid, Shown which, const char* name,
                               const QString& spoken, const SpokenUnit* unit, int row, int col) {
        auto* value = new QLabel(box);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(
            value->fontMetrics().horizontalAdvance(QStringLiteral("-8.8888e+888")));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Tab visits every figure, so a screen reader can say each one; named before the first
        // refresh as well.
        value->setFocusPolicy(Qt::StrongFocus);
        figures_[which] = {spoken.toStdString(), unit, value};
        SetSpokenName(*value, QString::fromStdString(SpokenFigure(spoken.toStdString(), unit, {})));
        grid->addWidget(value, row, col);
    };

    // A box of figures with their captions, one a row; a long caption wraps.
    const auto scalars = [&](QGroupBox* box, std::initializer_list<ScalarRow> rows) {
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(2);
        int row = 0;
        for (const ScalarRow& r : rows) {
            QLabel* label = Caption(box, r.quantity.Caption());
            label->setWordWrap(true);
            label->setMinimumWidth(CaptionWidth);
            grid->addWidget(label, row, 0);
            figure(box, grid, static_cast<Shown>(r.which), r.name,
                   QString::fromUtf16(r.quantity.name), r.quantity.unit, row, 1);
            ++row;
        }
        grid->setColumnStretch(0, 1);
    };

    auto* energy = energyBox_ = new QGroupBox(QStringLiteral("Энергия"), this);
    energy->setObjectName(QStringLiteral("EnergyBox"));
    scalars(energy, {
                        {Time, "Time", {u"Время опыта", u"с", &Seconds}},
                        {Kinetic, "Kinetic", {u"Кинетическая энергия", u"Дж", &Joules}},
                        {Potential, "Potential", {u"Потенциальная энергия", u"Дж", &Joules}},
                        {Total, "Total", {u"Полная энергия", u"Дж", &Joules}},
                        {Change, "Change", {u"Изменение с начала опыта", u"Дж", &Joules}},
                        {ChangePerCent, "ChangePerCent", {u"Изменение, % от опорной"}},
                        {Reference, "Reference", {u"Опорная энергия", u"Дж", &Joules}},
                    });
    // What the per cent are of: the energy the run has turned over, which no choice of the
    // height's zero, common velocity or idle far body changes, unlike the total.
    // Two short lines keep the window on a projector's screen; the whole rule is in the tool tip
    // and the description, and in the guide.
    auto* note = new QLabel(QStringLiteral("Изменения — полной энергии. Опорная\n"
                                           "— энергия, превращённая в опыте."),
                            energy);
    note->setObjectName(QStringLiteral("ReferenceNote"));
    const QString rule = QStringLiteral(
        "Изменение полной энергии считается с начала опыта (с кнопки «Начать опыт»; до неё — «—»), "
        "по каждому телу отдельно; правка на паузе начинает отсчёт заново. Опорная энергия: "
        "работа силы тяжести и сил между телами с начала опыта, взятая по модулю, плюс "
        "кинетическая энергия движения тел относительно центра масс в начале опыта. От "
        "нулевой высоты, общей скорости всех тел и далёких тел, не участвующих в движении, "
        "она не зависит.");
    note->setToolTip(rule);
    note->setAccessibleDescription(rule);
    // The figures the rule is about carry it as their tool tip too.
    for (Shown ruled : {Change, ChangePerCent, Reference})
        figures_[ruled].Value->setToolTip(rule);
    auto* energyGrid = static_cast<QGridLayout*>(energy->layout());
    energyGrid->addWidget(note, energyGrid->rowCount(), 0, 1, 2);

    auto* motion = motionBox_ =
        new QGroupBox(QStringLiteral("Импульс, центр масс, момент импульса"), this);
    motion->setObjectName(QStringLiteral("MotionBox"));
    auto* motionGrid = new QGridLayout(motion);
    motionGrid->setVerticalSpacing(2);
    const QString heads[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                             QStringLiteral("Длина")};
    for (int c = 0; c < 4; ++c) {
        QLabel* head = Caption(motion, heads[c]);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        motionGrid->addWidget(head, 0, c);
    }
    const VectorRow vectors[] = {
        {"Momentum", {u"Импульс", u"кг·м/с", &KilogramMetresPerSecond}, MomentumX, true},
        {"Centre", {u"Центр масс", u"м", &Metres}, CentreX, false},
        {"CentreVelocity",
         {u"Скорость центра масс", u"м/с", &MetresPerSecond},
         CentreVelocityX,
         true},
        {"Spin",
         {u"Момент импульса относительно центра масс", u"кг·м²/с", &KilogramSquareMetresPerSecond},
         SpinX,
         true},
    };
    // Each vector's caption on a line of its own over its components: the box stays narrow.
    int row = 1;
    for (const VectorRow& v : vectors) {
        QLabel* rowCaption = Caption(motion, v.quantity.Caption());
        rowCaption->setWordWrap(true);
        motionGrid->addWidget(rowCaption, row, 0, 1, 4);
        ++row;
        for (int c = 0; c < (v.length ? 4 : 3); ++c) {
            const QByteArray name =
                QByteArray(v.name) + (c < 3 ? QByteArray(1, "XYZ"[c]) : "Length");
            figure(motion, motionGrid, static_cast<Shown>(v.first + c), name.constData(),
                   QString::fromUtf16(v.quantity.name) + QStringLiteral(", ") + heads[c],
                   v.quantity.unit, row, c);
        }
        ++row;
    }

    bodyBox_ = new QGroupBox(this);
    bodyBox_->setObjectName(QStringLiteral("BodyBox"));
    scalars(bodyBox_,
            {
                {BodyHeight, "BodyHeight", {u"Высота Z", u"м", &Metres}},
                {BodySpeed, "BodySpeed", {u"Скорость", u"м/с", &MetresPerSecond}},
                {BodyVz, "BodyVz", {u"Вертикальная скорость Vz", u"м/с", &MetresPerSecond}},
                {BodyKinetic, "BodyKinetic", {u"Кинетическая энергия тела", u"Дж", &Joules}},
                {BodyNearest, "BodyNearest", {u"Расстояние до ближайшего тела", u"м", &Metres}},
                {BodyHighest, "BodyHighest", {u"Наибольшая высота", u"м", &Metres}},
                {BodyFlightTime, "BodyFlightTime", {u"Время полёта", u"с", &Seconds}},
                {BodyRange, "BodyRange", {u"Дальность полёта", u"м", &Metres}},
            });

    graphPanel_ = new QWidget(this);
    graphPanel_->setObjectName(QStringLiteral("GraphPanel"));
    auto* column = new QVBoxLayout(graphPanel_);
    column->setContentsMargins(0, 0, 0, 0);

    // What the graph draws: the energies at first, as it always has.
    graphChoice_ = new QComboBox(graphPanel_);
    graphChoice_->setObjectName(QStringLiteral("GraphChoice"));
    graphChoice_->setAccessibleName(QStringLiteral("Что показывает график"));
    for (int c = 0; c < EnergyGraph::ChoiceCount; ++c)
        graphChoice_->addItem(EnergyGraph::ChoiceName(static_cast<EnergyGraph::Choice>(c)));
    column->addWidget(graphChoice_);

    graph_ = new EnergyGraph(graphPanel_);
    graph_->setObjectName(QStringLiteral("EnergyGraph"));
    graph_->setAccessibleName(QStringLiteral("График энергии"));
    // Reached with Tab like the figures: a screen reader then reads its description.
    graph_->setFocusPolicy(Qt::StrongFocus);
    graph_->setMinimumSize(GraphLeast);
    column->addWidget(graph_, 1);

    // The graph's points as a table for a spreadsheet; nothing is written to a file.
    auto* copy = new QPushButton(QStringLiteral("Копировать данные"), graphPanel_);
    copy->setObjectName(QStringLiteral("CopyData"));
    copy->setAccessibleName(QStringLiteral("Копировать данные"));
    copy->setToolTip(QStringLiteral("Точки графика в буфер обмена, через табуляцию: время, три "
                                    "энергии и X, Y, Z, Vx, Vy, Vz, |V| показанного тела"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(DataTable()); });
    connect(graphChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        graph_->Choose(static_cast<EnergyGraph::Choice>(index));
        graph_->setAccessibleName(QStringLiteral("График: ") + graphChoice_->currentText());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    column->addLayout(buttons);
    Arrange(false, 1);
}

void TFormInstruments::Arrange(bool compact, double ratio) {
    if (layout() && compact == compact_ && ratio == ratio_) return;
    ratio_ = ratio;
    compact_ = compact;
    delete layout();
    for (QScrollArea* area : pages_)
        area->takeWidget();
    const std::initializer_list<QWidget*> parts = {energyBox_, bodyBox_, motionBox_, graphPanel_};
    for (QWidget* w : parts)
        w->setParent(this);
    delete tabs_;
    tabs_ = nullptr;
    pages_.clear();
    for (QWidget* w : parts)
        w->show();
    if (!compact) {
        // Two columns, so the whole window, graph included, lies on a projector's small screen:
        // the energy and the shown body on the left, the vectors and the graph on the right.
        // The user may resize it; the graph takes what is gained.
        graph_->setMinimumSize(GraphLeast);
        auto* columns = new QHBoxLayout(this);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        columns->addLayout(left);
        columns->addLayout(right, 1);
        left->addWidget(energyBox_);
        left->addWidget(bodyBox_);
        left->addStretch(1);
        right->addWidget(motionBox_);
        right->addWidget(graphPanel_, 1);
        columns->activate();
        return;
    }
    // The compact form, where the screen leaves no room for both columns beside the main
    // window's controls: the graph and each box of figures in a tab of its own, a box larger
    // than its tab scrolled. The graph keeps a readable size in the screen's pixels.
    ratio = std::max(1.0, ratio);
    graph_->setMinimumSize(static_cast<int>(std::ceil(CompactGraphLeast.width() / ratio)),
                           static_cast<int>(std::ceil(CompactGraphLeast.height() / ratio)));
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(2, 2, 2, 2);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("InstrumentsTabs"));
    tabs_->setAccessibleName(QStringLiteral("Приборы"));
    whole->addWidget(tabs_);
    // Made while the window may already show: a new child shows only when told to.
    tabs_->show();
    tabs_->addTab(graphPanel_, QStringLiteral("График"));
    const std::pair<QGroupBox*, const char16_t*> pages[] = {
        {energyBox_, u"Энергия"}, {bodyBox_, u"Тело"}, {motionBox_, u"Импульс"}};
    for (const auto& [box, title] : pages) {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(box);
        pages_.push_back(area);
        tabs_->addTab(area, QString::fromUtf16(title));
    }
    whole->activate();
}

void TFormInstruments::ShowAndRaise() {
    if (!isVisible()) Place();
    show();
    raise();
    activateWindow();
    Refresh();
}

namespace {

// A child of the main window in the screen's coordinates; empty when it has none of that name.
QRect ScreenRect(const QWidget* w) {
    return w && w->isVisible() ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
}

} // namespace

void TFormInstruments::Place() {
    QWidget* main = parentWidget();
    const QScreen* screen = main ? main->screen() : nullptr;
    if (!screen) return;
    const QRect room = RoomOnScreen(screen->geometry(), screen->availableGeometry());
    // Where the user left it, on the same screen, while its title bar is there to drag it by.
    const QRect titleBar(left_, QSize(frameGeometry().width(), TitleBarHeight));
    const QRect reachable = titleBar.intersected(room);
    if (placed_ && room == placedRoom_ && reachable.width() >= 2 * TitleBarHeight &&
        reachable.height() == TitleBarHeight) {
        move(left_);
        return;
    }
    placedRoom_ = room;
    QRect surface = main->frameGeometry();
    if (const auto* image = main->findChild<QWidget*>(QStringLiteral("Image1")))
        surface = ScreenRect(image);
    // What the teacher presses stays uncovered: the menu bar, the tool bar, the transport panel.
    std::vector<QRect> keep;
    if (auto* window = qobject_cast<QMainWindow*>(main))
        keep.push_back(ScreenRect(window->menuBar()));
    for (const char* name : {"ToolBar1", "GroupBox2"})
        keep.push_back(ScreenRect(main->findChild<QWidget*>(QLatin1String(name))));
    keep.erase(std::remove_if(keep.begin(), keep.end(), [](const QRect& r) { return r.isEmpty(); }),
               keep.end());
    // The frame the desktop adds is not known before the first show; its usual size, in the
    // screen's pixels, which do not grow with the program's scale.
    const double ratio = std::max(1.0, devicePixelRatioF());
    const QSize allowance(static_cast<int>(std::ceil(WindowFrameAllowance.width() / ratio)),
                          static_cast<int>(std::ceil(WindowFrameAllowance.height() / ratio)));
    // At its least size it hides the least of the main window; the user may make it larger.
    Arrange(false, ratio);
    const QSize full = minimumSizeHint();
    Arrange(true, ratio);
    const QSize least = minimumSizeHint();
    const InstrumentsPlace place = PlaceInstrumentsClear(room, main->frameGeometry(), surface, keep,
                                                         full + allowance, least + allowance);
    Arrange(place.Compact, ratio);
    resize(place.Frame - allowance);
    move(place.At);
}

void TFormInstruments::hideEvent(QHideEvent* event) {
    // Within a run the window comes back where the user left it.
    if (!event->spontaneous()) {
        left_ = pos();
        placed_ = true;
    }
    QWidget::hideEvent(event);
}

bool TFormInstruments::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TFormInstruments::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        // The keyboard goes back to the main window, to the control it left.
        if (QWidget* main = parentWidget()) main->activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormInstruments::SceneReplaced(const Model&) {
    graph_->Wipe();
    graphBody_ = -1;
    timeDecimals_ = 2;
    runStart_.Reset(model_);
    RefreshOrAddPoint();
}

void TFormInstruments::SnapshotSaved(const Model&) {
    runStart_.Reset(model_);
    RefreshOrAddPoint();
}

void TFormInstruments::Transported(const Model&, const TransportEffect& effect) {
    // A speed button changes nothing the window shows.
    if (effect.SpeedChanged) return;
    runStart_.Transported(effect, model_);
    RefreshOrAddPoint();
}

namespace {

// The decimals a time needs at this tick's length: 0.08 s two, 0.008 s three.
int TickDecimals(double tick) {
    for (int d = 0; d < 6; ++d) {
        const double scaled = std::fabs(tick) * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(scaled, 1.0)) return d;
    }
    return 6;
}

} // namespace

BodyState TFormInstruments::ShownBody() {
    const TItem& scene = model_.Scene;
    const int k = scene.Current >= 1 && scene.Current <= scene.Count ? scene.Current : 0;
    if (k != graphBody_) {
        if (graphBody_ != -1) graph_->BodySwitched();
        graphBody_ = k;
    }
    timeDecimals_ = std::max(timeDecimals_, TickDecimals(model_.Tempo.Rate * model_.Tempo.Dt));
    BodyState b;
    if (k == 0) return b;
    const TObj& o = scene.Objs(k);
    b.X = o.Pos.X;
    b.Y = o.Pos.Y;
    b.Z = o.Pos.Z;
    b.Vx = o.V.X;
    b.Vy = o.V.Y;
    b.Vz = o.V.Z;
    b.Speed = SpeedOf(o.V);
    // Before the run has started the body stands where it starts.
    const bool started = marks_ && marks_->Body() == k && marks_->Tracker().Started();
    b.Distance = started ? HorizontalDistance(marks_->Tracker().StartPosition(), o.Pos) : 0;
    return b;
}

void TFormInstruments::AddGraphPoint() {
    runStart_.Observe(model_);
    const SceneFigures f = MeasureScene(model_.Scene, model_.Nature);
    graph_->Add(model_.Nature.Time, f.Kinetic, f.Potential, f.Total, ShownBody());
}

QString TFormInstruments::DataTable() const {
    // The locale's decimal mark, so the user's spreadsheet reads every cell as a number.
    const QString point = QLocale().decimalPoint();
    const char decimal = point == QStringLiteral(",") ? ',' : '.';
    return QString::fromStdString(graph_->Points().Table(decimal, timeDecimals_));
}

QString TFormInstruments::Text(Shown figure) const {
    return figures_[figure].Value->text();
}

void TFormInstruments::Show(Shown figure, const QString& text) {
    Figure& f = figures_[figure];
    if (f.Value->text() == text) return;
    f.Value->setText(text);
    // A screen reader says the figure's name with the value and its unit.
    SetSpokenName(*f.Value,
                  QString::fromStdString(SpokenFigure(f.Name, f.Unit, text.toStdString())));
}

void TFormInstruments::Show(Shown figure, double value) {
    Show(figure, FigureText(value));
}

void TFormInstruments::Refresh() {
    const TItem& scene = model_.Scene;
    const SceneFigures f = MeasureScene(scene, model_.Nature);
    runStart_.Observe(model_);
    const SceneFigures start = runStart_.Figures(model_);
    const std::optional<EnergyChange> change = runStart_.Change();

    Show(Time, model_.Nature.Time);
    Show(Kinetic, f.Kinetic);
    Show(Potential, f.Potential);
    Show(Total, f.Total);
    // Before a run there is no change to count.
    Show(Change, change ? FigureText(change->Joules) : None);
    Show(ChangePerCent, change && change->PerCent ? FigureText(*change->PerCent) : None);
    Show(Reference, change ? FigureText(change->Reference) : None);
    const Vec3* vectors[] = {&f.Momentum, &f.Centre, &f.CentreVelocity, &f.Spin};
    const Shown firsts[] = {MomentumX, CentreX, CentreVelocityX, SpinX};
    for (int i = 0; i < 4; ++i) {
        Show(static_cast<Shown>(firsts[i]), vectors[i]->X);
        Show(static_cast<Shown>(firsts[i] + 1), vectors[i]->Y);
        Show(static_cast<Shown>(firsts[i] + 2), vectors[i]->Z);
    }
    Show(MomentumLength, Length(f.Momentum));
    Show(CentreVelocityLength, Length(f.CentreVelocity));
    Show(SpinLength, Length(f.Spin));

    const int k = scene.Current;
    if (k >= 1 && k <= scene.Count) {
        const BodyFigures b = MeasureBody(scene, k);
        const QString title = QStringLiteral("Тело: ") + QString::fromStdString(scene.Objs(k).Name);
        if (bodyBox_->title() != title) bodyBox_->setTitle(title);
        Show(BodyHeight, FieldText(b.Height));
        Show(BodySpeed, FieldText(b.Speed));
        Show(BodyVz, FieldText(b.VerticalSpeed));
        Show(BodyKinetic, b.Kinetic);
        Show(BodyNearest, b.Nearest ? FigureText(*b.Nearest) : None);
        const FlightFigures* flight =
            marks_ && marks_->Body() == k ? &marks_->Tracker().Figures() : nullptr;
        const auto shown = [&](Shown s, const std::optional<double>& v) {
            Show(s, flight && v ? FigureText(*v) : None);
        };
        shown(BodyHighest, flight ? flight->Highest : std::nullopt);
        shown(BodyFlightTime, flight ? flight->FlightTime : std::nullopt);
        shown(BodyRange, flight ? flight->Range : std::nullopt);
    } else {
        const QString title = QStringLiteral("Тело не выбрано");
        if (bodyBox_->title() != title) bodyBox_->setTitle(title);
        for (Shown s : {BodyHeight, BodySpeed, BodyVz, BodyKinetic, BodyNearest, BodyHighest,
                        BodyFlightTime, BodyRange})
            Show(s, None);
    }

    graph_->Add(model_.Nature.Time, f.Kinetic, f.Potential, f.Total, ShownBody());
    SetSpokenDescription(*graph_, QString::fromStdString(EnergyDescription(
                                      f.Kinetic, f.Potential, f.Total, start.Kinetic,
                                      start.Potential, start.Total)));
}
