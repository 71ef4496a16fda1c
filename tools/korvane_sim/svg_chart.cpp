#include "korvane_sim/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace korvane::sim {
namespace {

constexpr double kWidth = 960.0, kHeight = 480.0;
constexpr double kLeft = 60.0, kRight = 80.0, kTop = 40.0, kBottom = 75.0;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
// The designers' aim for first tries on normal levels, shaded behind the lines.
constexpr double kAimLow = 0.6, kAimHigh = 0.9;

class Axes {
public:
    Axes(int levels, double maxStrength)
        : lastLevel_(std::max(1, levels - 1)), decades_(std::max(1.0, std::ceil(std::log10(std::max(maxStrength, 10.0))))) {}

    double X(int level) const { return kLeft + kPlotWidth * level / lastLevel_; }
    double YRate(double rate) const { return kTop + kPlotHeight * (1.0 - rate); }
    double YStrength(double strength) const {
        return kTop + kPlotHeight * (1.0 - std::log10(std::max(strength, 1.0)) / decades_);
    }
    int LastLevel() const { return lastLevel_; }
    int Decades() const { return static_cast<int>(decades_); }

private:
    int lastLevel_;
    double decades_;
};

template <class Value>
std::string Polyline(const std::vector<LevelResult>& levels, const Axes& axes, Value value, const char* style) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "<polyline fill=\"none\" " << style << " points=\"";
    for (const LevelResult& l : levels)
        if (l.players > 0) out << axes.X(l.level) << ',' << value(l) << ' ';
    out << "\"/>\n";
    return out.str();
}

}  // namespace

std::string CampaignChart(const std::vector<LevelResult>& levels) {
    double maxStrength = 1.0;
    for (const LevelResult& l : levels)
        maxStrength = std::max({maxStrength, l.MeanPlayerStrength(), static_cast<double>(l.enemyStrength)});
    const Axes axes(static_cast<int>(levels.size()), maxStrength);

    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"22\" font-size=\"15\">Simulated campaign: win rates and army strength per level</text>\n"
        << "<rect x=\"" << kLeft << "\" y=\"" << axes.YRate(kAimHigh) << "\" width=\"" << kPlotWidth << "\" height=\""
        << axes.YRate(kAimLow) - axes.YRate(kAimHigh) << "\" fill=\"#eef4ff\"/>\n";
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const double y = axes.YRate(tenth / 10.0);
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">"
            << tenth * 10 << "%</text>\n";
    }
    for (int decade = 0; decade <= axes.Decades(); ++decade)
        svg << "<text x=\"" << kLeft + kPlotWidth + 6 << "\" y=\"" << axes.YStrength(std::pow(10.0, decade)) + 4
            << "\" fill=\"#555\">1e" << decade << "</text>\n";
    const int step = axes.LastLevel() > 50 ? 10 : 5;
    for (int level = 0; level <= axes.LastLevel(); level += step)
        svg << "<text x=\"" << axes.X(level) << "\" y=\"" << kTop + kPlotHeight + 16 << "\" text-anchor=\"middle\">"
            << level << "</text>\n";
    svg << "<text x=\"" << kLeft + kPlotWidth / 2 << "\" y=\"" << kTop + kPlotHeight + 34 << "\" text-anchor=\"middle\">level</text>\n"
        << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kPlotWidth << "\" height=\"" << kPlotHeight
        << "\" fill=\"none\" stroke=\"#888\"/>\n";

    svg << Polyline(levels, axes, [&](const LevelResult& l) { return axes.YStrength(l.MeanPlayerStrength()); },
                    "stroke=\"#2a9d4b\" stroke-width=\"1.5\"")
        << Polyline(levels, axes, [&](const LevelResult& l) { return axes.YStrength(l.enemyStrength); },
                    "stroke=\"#d1495b\" stroke-width=\"1.5\"")
        << Polyline(levels, axes, [&](const LevelResult& l) { return axes.YRate(l.WithinTwoRate()); },
                    "stroke=\"#7fa7e0\" stroke-width=\"1\" stroke-dasharray=\"4 3\"")
        << Polyline(levels, axes, [&](const LevelResult& l) { return axes.YRate(l.FirstTryRate()); },
                    "stroke=\"#1f4e9c\" stroke-width=\"2\"");
    for (const LevelResult& l : levels)
        if (IsHardLevel(l.level) && l.players > 0)
            svg << "<circle cx=\"" << axes.X(l.level) << "\" cy=\"" << axes.YRate(l.FirstTryRate())
                << "\" r=\"3\" fill=\"#1f4e9c\"/>\n";

    const char* legend[][2] = {{"#1f4e9c", "first-try win rate (dots: hard levels)"},
                               {"#7fa7e0", "won within two tries"},
                               {"#2a9d4b", "player strength (right axis)"},
                               {"#d1495b", "enemy strength (right axis)"}};
    double x = kLeft;
    for (const auto& [colour, label] : legend) {
        const double y = kHeight - 14;
        svg << "<line x1=\"" << x << "\" x2=\"" << x + 18 << "\" y1=\"" << y << "\" y2=\"" << y << "\" stroke=\"" << colour
            << "\" stroke-width=\"2\"/>\n<text x=\"" << x + 22 << "\" y=\"" << y + 4 << "\">" << label << "</text>\n";
        // About 6.5 pixels a character at font size 12.
        x += 34.0 + 6.5 * static_cast<double>(std::char_traits<char>::length(label));
    }
    svg << "</svg>\n";
    return svg.str();
}

bool WriteCampaignChart(const std::vector<LevelResult>& levels, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file);
    out << CampaignChart(levels);
    out.close();
    if (out) return true;
    error = "cannot write " + file.string();
    return false;
}

}  // namespace korvane::sim
