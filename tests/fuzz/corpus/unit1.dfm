object Form1: TForm1
  Left = 169
  Top = 36
  Width = 306
  Height = 414
  Caption = 'QuorVane'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 168
    Top = 8
    Width = 89
    Height = 17
    Alignment = taCenter
    Caption = 'Display empty titles'
  end
  object Memo1: TMemo
    Left = 8
    Top = 32
    Width = 281
    Height = 345
    Anchors = [akLeft, akTop, akRight, akBottom]
    AccessibleName = 'Window list'
    Lines.Strings = (
      ''
      'Quorvane'
      '  Written by the QuorVane developers, 2026.'
      '')
    TabOrder = 0
  end
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 145
    Height = 17
    Caption = 'Get Window List'
    ShortCut = 116
    TabOrder = 1
    OnClick = Button1Click
  end
  object CheckBox1: TCheckBox
    Left = 264
    Top = 8
    Width = 17
    Height = 17
    Caption = 'CheckBox1'
    AccessibleName = 'Display empty titles'
    TabOrder = 2
  end
end
