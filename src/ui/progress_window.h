// frmProgress: what the engine is doing to which file and how far it has got, and the only
// way to stop a run. Receives the label, percentage and caption from the host; the fill
// never reaches 100 %. Cancel asks first and sets gCancel to the answer.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace sprucer {

// The three-dimensional panel that fills from the left with a centred caption.
class PercentPanel : public QWidget {
    Q_OBJECT
public:
    explicit PercentPanel(QWidget* parent = nullptr);
    void sbSetPercent(int percent); // clamped to 0..99
    int Percent() const { return percent_; }
    void sbSetCaption(const QString& caption);
    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int percent_ = 0;
    QString caption_;
};

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    QLabel* lblProgress() const { return lblProgress_; }
    PercentPanel* shpProgress() const { return shpProgress_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    void sbCenter();

public slots:
    void cmdCancel_Click();

private:
    QLabel* lblProgress_;
    PercentPanel* shpProgress_;
    QPushButton* cmdCancel_;
};

} // namespace sprucer
