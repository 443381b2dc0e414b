// The ground of the layer check's test tree.
#pragma once
