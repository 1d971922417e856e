#pragma once

#include <QWidget>
#include <vector>

class QIcon;
class QTabBar;
class QVBoxLayout;

namespace velarco {

// Tabs centred over a rounded frame holding the chosen page alone: the window around them fits
// each tab, as a tabbed preferences window does (a stack of pages is as large as the largest).
class SchedeAdattive final : public QWidget {
  public:
    explicit SchedeAdattive(QWidget* genitore = nullptr);

    void aggiungi(QWidget* pagina, const QString& titolo);

    int count() const { return static_cast<int>(pagine_.size()); }
    QString tabText(int indice) const;
    void setTabText(int indice, const QString& testo);
    void setTabIcon(int indice, const QIcon& icona);
    QWidget* widget(int indice) const;
    QWidget* currentWidget() const;
    int currentIndex() const;
    // Shows that page, whether or not the bar's signals are blocked.
    void setCurrentIndex(int indice);

    // Its `currentChanged` tells of every change of tab, the user's clicks included.
    QTabBar& barra() { return *barra_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    void mostraSolo(int indice);

    QTabBar* barra_;
    QVBoxLayout* contenuto_;
    std::vector<QWidget*> pagine_;
};

}  // namespace velarco
