/*
 * Draws per-level results as SVG text and writes such text to disk. CampaignChart and SweepChart
 * reduce their own result types to ChartLevel points plus a ChartStyle, and LevelChart assembles
 * the picture from these. Axes turns levels, rates and strengths into pixels for every part, so
 * lines, band and labels agree. Parts are appended in painting order: Frame opens the svg element
 * and lays the background, and LevelChart closes it after the legend.
 */
#include "korvane_sim/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "korvane_sim/level_sweep.h"

namespace korvane::sim {
namespace {

constexpr double kWidth = 960.0, kHeight = 480.0;
constexpr double kLeft = 60.0, kRight = 80.0, kTop = 40.0, kBottom = 75.0;
// The plot area is 960 - 60 - 80 = 820 wide and 480 - 40 - 75 = 365 high, so it ends at y = 405.
// The bottom margin holds the level numbers, the axis title and the legend.
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
// The designers' aim for first tries on normal levels, shaded behind the lines.
constexpr double kAimLow = 0.6, kAimHigh = 0.9;
// LevelChart spells the same colour out for the rate line, so both must change together to keep
// line, band, dots and legend matched.
constexpr const char* kRateColour = "#1f4e9c";

// What a chart shows at one level.
struct ChartLevel {
    int level = 0;
    double rate = 0.0;
    RateInterval interval;
    // Empty in a sweep, where the style has no label for it and the line is not drawn.
    std::optional<double> secondRate;
    double playerStrength = 0.0;
    double enemyStrength = 0.0;
};

// The labels are plain pointers that the chart does not own; string literals, as used below,
// outlive every use. They go into the SVG unescaped, so they must not contain markup characters.
struct ChartStyle {
    const char* title;
    const char* rateLabel;
    const char* secondRateLabel;  // null: no second rate
    const char* playerLabel;
    bool showsAim;                 // the designers' aim for first tries
    std::optional<int> markedLevel;  // where the camp stops winning
};

// SVG's y grows downwards, hence the 1 - ... in both vertical scales.
class Axes {
public:
    // The span is at least 1, so a single level does not divide by zero in X. Strength is rounded
    // up to whole decades: a maximum of 5000 has a logarithm of about 3.7 and gives 4. The floor
    // of 10 keeps at least one decade.
    Axes(int firstLevel, int lastLevel, double maxStrength)
        : firstLevel_(firstLevel),
          span_(std::max(1, lastLevel - firstLevel)),
          decades_(std::max(1.0, std::ceil(std::log10(std::max(maxStrength, 10.0))))) {}

    // The product is a double before the division, so nothing is truncated: level 15 on an axis
    // from 10 to 20 lands at 60 + 820 * 5 / 10 = 470.
    double X(int level) const { return kLeft + kPlotWidth * (level - firstLevel_) / span_; }
    // A rate of 1 is at y = 40, 0.9 at 76.5 and 0 at 405.
    double YRate(double rate) const { return kTop + kPlotHeight * (1.0 - rate); }
    double YStrength(double strength) const {
        // Strengths below 1 are raised to 1, because the logarithm of 0 is not finite; an empty
        // army therefore lies on the bottom edge. On a 4-decade axis, 100 sits halfway up.
        return kTop + kPlotHeight * (1.0 - std::log10(std::max(strength, 1.0)) / decades_);
    }
    int FirstLevel() const { return firstLevel_; }
    // For a single level this is one more than the level given, since the span was widened.
    int LastLevel() const { return firstLevel_ + span_; }
    int Decades() const { return static_cast<int>(decades_); }

private:
    int firstLevel_;
    int span_;
    // Always a whole number thanks to the ceil, so the cast in Decades loses nothing.
    double decades_;
};

// One fixed decimal keeps coordinates short and free of exponents. The format belongs to the
// stream, so each helper starts from a stream made here.
std::ostringstream SvgStream() {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    return out;
}

// value returns a y in pixels, not a data value, which lets one function serve both vertical
// scales. Points are joined in list order, so a level missing from the list is bridged by a
// straight line.
template <class Value>
std::string Polyline(const std::vector<ChartLevel>& levels, const Axes& axes, Value value, const char* style) {
    std::ostringstream out = SvgStream();
    out << "<polyline fill=\"none\" " << style << " points=\"";
    for (const ChartLevel& l : levels) out << axes.X(l.level) << ',' << value(l) << ' ';
    out << "\"/>\n";
    return out.str();
}

// The rate's interval: along the upper bounds, back along the lower ones.
std::string Band(const std::vector<ChartLevel>& levels, const Axes& axes) {
    std::ostringstream out = SvgStream();
    out << "<polygon fill=\"" << kRateColour << "\" fill-opacity=\"0.15\" points=\"";
    for (const ChartLevel& l : levels) out << axes.X(l.level) << ',' << axes.YRate(l.interval.high) << ' ';
    // Backwards, because a polygon joins its last point to its first: a second forward pass would
    // make the outline cross itself.
    for (auto l = levels.rbegin(); l != levels.rend(); ++l) out << axes.X(l->level) << ',' << axes.YRate(l->interval.low) << ' ';
    out << "\"/>\n";
    return out.str();
}

// Leaves the svg element open for the parts that follow.
std::string Frame(const Axes& axes, const ChartStyle& style) {
    std::ostringstream svg = SvgStream();
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"22\" font-size=\"15\">" << style.title << "</text>\n";
    // A rectangle hangs from its top edge, so y comes from the higher rate: from 76.5 for 0.9 down
    // to 186 for 0.6, a height of 109.5.
    if (style.showsAim)
        svg << "<rect x=\"" << kLeft << "\" y=\"" << axes.YRate(kAimHigh) << "\" width=\"" << kPlotWidth
            << "\" height=\"" << axes.YRate(kAimLow) - axes.YRate(kAimHigh) << "\" fill=\"#fdf5e2\"/>\n";
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const double y = axes.YRate(tenth / 10.0);
        // Adding 4 to y lowers the text's baseline, so the label looks centred on its line.
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">"
            << tenth * 10 << "%</text>\n";
    }
    for (int decade = 0; decade <= axes.Decades(); ++decade)
        svg << "<text x=\"" << kLeft + kPlotWidth + 6 << "\" y=\"" << axes.YStrength(std::pow(10.0, decade)) + 4
            << "\" fill=\"#555\">1e" << decade << "</text>\n";
    const int span = axes.LastLevel() - axes.FirstLevel();
    // Wider ranges get sparser labels: a span of 60 is labelled every 10 levels, 30 every 5, 15
    // every 2.
    const int step = span > 50 ? 10 : span > 20 ? 5 : span > 10 ? 2 : 1;
    // Starts at the first multiple of step inside the range: from level 43 with step 5, (43 + 4) /
    // 5 * 5 = 45.
    for (int level = (axes.FirstLevel() + step - 1) / step * step; level <= axes.LastLevel(); level += step)
        svg << "<text x=\"" << axes.X(level) << "\" y=\"" << kTop + kPlotHeight + 16 << "\" text-anchor=\"middle\">"
            << level << "</text>\n";
    svg << "<text x=\"" << kLeft + kPlotWidth / 2 << "\" y=\"" << kTop + kPlotHeight + 34
        << "\" text-anchor=\"middle\">level</text>\n"
        << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kPlotWidth << "\" height=\"" << kPlotHeight
        << "\" fill=\"none\" stroke=\"#888\"/>\n";
    return svg.str();
}

std::string Legend(const ChartStyle& style) {
    struct Entry {
        const char* colour;
        const char* label;
        bool banded = false;
    };
    std::vector<Entry> entries = {{kRateColour, style.rateLabel, true}};
    if (style.secondRateLabel) entries.push_back({"#7fa7e0", style.secondRateLabel});
    entries.push_back({"#2a9d4b", style.playerLabel});
    entries.push_back({"#d1495b", "enemy strength (right)"});
    std::ostringstream svg = SvgStream();
    // x moves right with each entry: a 20-character label takes 34 + 130 = 164 pixels, including
    // its swatch and gap. The row does not wrap, so all labels together must fit the chart's
    // width.
    double x = kLeft;
    const double y = kHeight - 14;
    for (const auto& [colour, label, banded] : entries) {
        if (banded)
            svg << "<rect x=\"" << x << "\" y=\"" << y - 6 << "\" width=\"18\" height=\"12\" fill=\"" << colour
                << "\" fill-opacity=\"0.15\"/>\n";
        svg << "<line x1=\"" << x << "\" x2=\"" << x + 18 << "\" y1=\"" << y << "\" y2=\"" << y << "\" stroke=\"" << colour
            << "\" stroke-width=\"2\"/>\n<text x=\"" << x + 22 << "\" y=\"" << y + 4 << "\">" << label << "</text>\n";
        // About 6.5 pixels a character at font size 12.
        x += 34.0 + 6.5 * static_cast<double>(std::char_traits<char>::length(label));
    }
    return svg.str();
}

std::string LevelChart(const std::vector<ChartLevel>& levels, int firstLevel, int lastLevel, const ChartStyle& style) {
    // Both armies share one strength scale, so their curves can be compared directly. Starting at
    // 1 gives a valid axis even without points.
    double maxStrength = 1.0;
    for (const ChartLevel& l : levels) maxStrength = std::max({maxStrength, l.playerStrength, l.enemyStrength});
    const Axes axes(firstLevel, lastLevel, maxStrength);

    // Later elements cover earlier ones, so the rate line and its dots come after the band and the
    // strengths.
    std::ostringstream svg = SvgStream();
    svg << Frame(axes, style) << Band(levels, axes)
        << Polyline(levels, axes, [&](const ChartLevel& l) { return axes.YStrength(l.playerStrength); },
                    "stroke=\"#2a9d4b\" stroke-width=\"1.5\"")
        << Polyline(levels, axes, [&](const ChartLevel& l) { return axes.YStrength(l.enemyStrength); },
                    "stroke=\"#d1495b\" stroke-width=\"1.5\"");
    if (style.secondRateLabel)
        svg << Polyline(levels, axes, [&](const ChartLevel& l) { return axes.YRate(l.secondRate.value_or(0.0)); },
                        "stroke=\"#7fa7e0\" stroke-width=\"1\" stroke-dasharray=\"4 3\"");
    svg << Polyline(levels, axes, [&](const ChartLevel& l) { return axes.YRate(l.rate); },
                    "stroke=\"#1f4e9c\" stroke-width=\"2\"");
    for (const ChartLevel& l : levels)
        if (IsHardLevel(l.level))
            svg << "<circle cx=\"" << axes.X(l.level) << "\" cy=\"" << axes.YRate(l.rate) << "\" r=\"3\" fill=\""
                << kRateColour << "\"/>\n";
    if (style.markedLevel) {
        const double x = axes.X(*style.markedLevel);
        svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << kTop << "\" y2=\"" << kTop + kPlotHeight
            << "\" stroke=\"#444\" stroke-dasharray=\"2 3\"/>\n<text x=\"" << x + 4 << "\" y=\"" << kTop + 14
            << "\" fill=\"#444\">stops winning at " << *style.markedLevel << "</text>\n";
    }
    svg << Legend(style) << "</svg>\n";
    return svg.str();
}

}  // namespace

// Levels no player reached are left out instead of being drawn as a rate of zero.
std::string CampaignChart(const std::vector<LevelResult>& levels) {
    std::vector<ChartLevel> points;
    for (const LevelResult& l : levels)
        if (l.players > 0)
            points.push_back({.level = l.level,
                              .rate = l.FirstTryRate(),
                              .interval = l.FirstTryInterval(),
                              .secondRate = l.WithinTwoRate(),
                              .playerStrength = l.MeanPlayerStrength(),
                              .enemyStrength = static_cast<double>(l.enemyStrength)});
    // The axis covers the whole list, so a campaign that ends early leaves the right side empty.
    // The end is taken from the size, which expects one entry per level counted from 0.
    return LevelChart(points, 0, static_cast<int>(levels.size()) - 1,
                      {.title = "Simulated campaign: win rates and army strength per level",
                       .rateLabel = "first-try win rate, 95% band (dots: hard levels)",
                       .secondRateLabel = "won within two tries",
                       .playerLabel = "player strength (right)",
                       .showsAim = true,
                       .markedLevel = std::nullopt});
}

std::string SweepChart(const std::vector<LevelTrial>& trials) {
    std::vector<ChartLevel> points;
    for (const LevelTrial& t : trials)
        points.push_back({.level = t.level,
                          .rate = t.WinRate(),
                          .interval = t.WinInterval(),
                          .secondRate = std::nullopt,
                          .playerStrength = static_cast<double>(t.campStrength),
                          .enemyStrength = static_cast<double>(t.enemyStrength)});
    // The range is read from the first and last trial, so trials must be in ascending level order.
    // Without trials the chart has axes but no points.
    const int first = trials.empty() ? 0 : trials.front().level;
    const int last = trials.empty() ? 0 : trials.back().level;
    return LevelChart(points, first, last,
                      {.title = "One camp against a range of levels: win rate and army strength",
                       .rateLabel = "win rate, 95% band (dots: hard levels)",
                       .secondRateLabel = nullptr,
                       .playerLabel = "camp strength (right)",
                       .showsAim = false,
                       .markedLevel = StopsWinningAt(trials)});
}

bool WriteChart(const std::string& svg, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file);
    out << svg;
    // Buffered output may fail only when it is flushed, so the file is closed before the check. A
    // failed open leaves the stream failed as well, and the one test covers both.
    out.close();
    if (out) return true;
    error = "cannot write " + file.string();
    return false;
}

}  // namespace korvane::sim
