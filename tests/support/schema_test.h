#pragma once
// A schema of the throwaway cluster (serveur_jetable.h) for the running test alone: the tests
// of one program share the cluster. `prefixe` keeps the programs' schemas apart.
#include <gtest/gtest.h>

#include <QString>

namespace orifex::test {

inline QString schema_du_test(const QString& prefixe) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QString n = QString::fromLatin1(info->name()).toLower();
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  return prefixe + n.left(50);
}

}  // namespace orifex::test
