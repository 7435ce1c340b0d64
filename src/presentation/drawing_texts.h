#pragma once

// The texts of the picture of a solved weld group: its legend, the distances written in it and the
// place of the instantaneous center in words.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr std::string_view kLegendWeld = "Weld";
inline constexpr std::string_view kLegendCentroid = "Centroid";
inline constexpr std::string_view kLegendLoad = "Load";
inline constexpr std::string_view kLegendCenter = "Instantaneous center";
inline constexpr std::string_view kLegendForce = "Element force";
inline constexpr std::string_view kLegendUtilization = "deformation / ultimate: 0 to 1";
inline constexpr std::string_view kLegendCritical = "Critical element";
// After C in the caption when the load passes through the centroid.
inline constexpr std::string_view kCaptionConcentric =
    "no rotation: the load passes through the centroid";

// Where the center lies from the centroid, two decimals, e.g. "3.52 to the right of the centroid,
// 2.90 below"; a distance that rounds to 0.00 is said in words: "4.95 to the left of the centroid,
// at its level", "3.00 above the centroid, on its vertical", "at the centroid".
// dx, dy: the center relative to the centroid, y up.
std::string CenterPlaceText(double dx, double dy, std::string_view decimalSeparator = ".");

// The label of a center outside the picture: "I.C. 1234.57 from the centroid".
std::string FarCenterText(double distance, std::string_view decimalSeparator = ".");

// The label of a load line outside the picture: "load 250.00 from the centroid".
std::string FarLoadText(double distance, std::string_view decimalSeparator = ".");

// The scale bar's label: "5 in" in the given length unit, or "5 (unit of L)" without one.
std::string ScaleBarText(double length, std::string_view decimalSeparator = ".",
                         std::string_view lengthUnit = {});

// The legend's note when a dense group's force arrows are thinned: "Arrows of 152 of 4096
// elements".
std::string ForcesShownText(std::size_t shown, std::size_t total);

// The caption: "C = 3.1395840" (seven decimals) with " (not converged)" when it is not.
std::string PictureCaption(double C, bool converged, std::string_view decimalSeparator = ".");

}  // namespace orvanta
